#!/usr/bin/env bash
# The report command on a terminal: the journal of the sample ledger goes through the pager
# (less, with LESS=FRX as the command sets it), which stops at its first screen and ends
# with q; the command's exit status follows.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

command -v less >/dev/null || e2e_fail "less is not installed (scripts/install-deps installs it)"
(cd "$E2E_DIR" && "$E2E_BIN" sample . >/dev/null)
tmux -L "$E2E_SOCK" -f /dev/null new-session -d -x 80 -y 25 -s main \
  "cd '$E2E_DIR' && env -u LESS -u PAGER TERM=xterm-256color '$E2E_BIN' report journal 1 \
   --date 04/01/26; echo EXIT=\$?; sleep 60"

e2e_wait_for "GENERAL JOURNAL"
e2e_expect_row 1 "                   HILLSIDE BICYCLE SHOP"
e2e_expect_row 3 "                      GENERAL JOURNAL"
e2e_expect_row 9 "         1    01/02/26 OWNER INVESTMENT      25000.00     10       30"
# The pager waits at its prompt on the last row, the rest of the 60 transactions held back.
for _ in $(seq 1 100); do
  [ "$(e2e_row 25)" = ":" ] && break
  sleep 0.1
done
e2e_expect_row 25 ":"
e2e_screen | grep -qF "EXIT=" && e2e_fail "the report did not wait in the pager"
e2e_screen | grep -qF " 60    03/31/26" && e2e_fail "the whole journal went past without a pager"
e2e_keys q
e2e_wait_for "EXIT=0"
