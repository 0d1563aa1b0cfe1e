#!/usr/bin/env bash
# A terminal that goes away without a hang-up signal (the program in a session of its own,
# then its pane closed) ends the run as a break: the process is gone and its ledger is free.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

E2E_PREFIX="setsid -w"
e2e_start
e2e_sign_on 17 1/1/27
pid=$(e2e_pid)
"${E2E_TMUX[@]}" kill-pane -t main
gone() { e2e_gone "$pid"; }
e2e_until "the program to end" gone
output=$(cd "$E2E_DIR" && printf '\n17\n1/1/27\n10\n' | "$E2E_BIN") || e2e_fail "ledger 17 is still held"
grep -qF "10 TO EXIT" <<<"$output" || e2e_fail "no menu on ledger 17: $output"
