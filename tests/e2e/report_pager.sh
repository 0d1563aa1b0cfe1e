#!/usr/bin/env bash
# The report command on a terminal: the journal of the sample ledger goes through the pager
# (less, with LESS=FRX as the command sets it), which stops at its first screen and ends
# with q; the command's exit status follows.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

command -v less >/dev/null || e2e_fail "less is not installed (scripts/install-deps installs it)"
(cd "$E2E_DIR" && "$E2E_BIN" sample . >/dev/null)
e2e_run "cd '$E2E_DIR' && env -u LESS -u PAGER '$E2E_BIN' report journal 1 --date 04/01/26"

e2e_wait_for "GENERAL JOURNAL"
e2e_expect_row 1 "                   HILLSIDE BICYCLE SHOP"
e2e_expect_row 3 "                      GENERAL JOURNAL"
e2e_expect_row 9 "         1    01/02/26 OWNER INVESTMENT      25000.00     10       30"
# The pager waits at its prompt on the last row, the rest of the 60 transactions held back.
e2e_until "the pager's prompt" e2e_row_is 25 ":"
e2e_screen | grep -qF "EXIT=" && e2e_fail "the report did not wait in the pager"
e2e_screen | grep -qF " 60    03/31/26" && e2e_fail "the whole journal went past without a pager"
e2e_keys q
e2e_wait_for "EXIT=0"
