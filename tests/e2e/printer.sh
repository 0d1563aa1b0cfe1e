#!/usr/bin/env bash
# The printer in a real terminal: a fault shows its message and, on the row below, the
# destination and the reason; Ctrl-C while the spooler stalls ends the run at once with
# *Break* and ends the spooler.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# Signs on to ledger 5 and asks for the chart of accounts with a hard copy. Letters are sent
# small: the terminal delivers them as capitals.
sign_on_and_print_chart() {
  e2e_wait_for "PRESS ENTER TO CONTINUE"
  e2e_keys Enter
  e2e_wait_for "WHAT IS FILE NUMBER?"
  e2e_keys "5" Enter
  e2e_wait_for "ENTER TODAY'S DATE"
  e2e_keys "1/1/27" Enter
  e2e_wait_for "10 TO EXIT"
  e2e_keys "7" Enter
  e2e_wait_for "DO YOU WANT A HARD COPY"
  e2e_keys "y" Enter
}

e2e_start --printer /dev/full
sign_on_and_print_chart
e2e_wait_for "EXIT=1"
e2e_screen | grep -A1 -xF "Out of Paper" | tail -1 | grep -qxF "/dev/full: No space left on device" ||
  e2e_fail "no fault message with the reason on the row below"
tmux -L "$E2E_SOCK" kill-server

# Notes its process id, then reads nothing for a minute.
printf '#!/bin/sh\necho $$ > stall.pid\nexec sleep 60\n' > "$E2E_DIR/stall"
chmod +x "$E2E_DIR/stall"
e2e_start --printer "'|./stall'"
sign_on_and_print_chart
e2e_wait_for "PRESS ENTER TO CONTINUE"
e2e_keys Enter  # the option ends, and with it the job: the spooler has read nothing
sleep 0.5
e2e_keys C-c
e2e_wait_for "EXIT=1"  # well within the 30 seconds a stalled spooler is given
e2e_screen | grep -qF "*Break*" || e2e_fail "no *Break* message"
if kill -0 "$(cat "$E2E_DIR/stall.pid")" 2>/dev/null; then e2e_fail "the spooler still runs"; fi
