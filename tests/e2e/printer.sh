#!/usr/bin/env bash
# The printer in a real terminal: a fault shows its message and, on the row below, the
# destination and the reason; Ctrl-C while the spooler stalls ends the run at once with
# *Break* and ends the spooler.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# Signs on to ledger 5 and asks for the chart of accounts with a hard copy. Letters are sent
# small: the terminal delivers them as capitals.
sign_on_and_print_chart() {
  e2e_sign_on 5 1/1/27
  e2e_keys "7" Enter
  e2e_wait_for "DO YOU WANT A HARD COPY"
  e2e_keys "y" Enter
}

e2e_start --printer /dev/full
sign_on_and_print_chart
e2e_wait_for "EXIT=1"
e2e_screen | grep -A1 -xF "Out of Paper" | tail -1 | grep -qxF "/dev/full: No space left on device" ||
  e2e_fail "no fault message with the reason on the row below"
e2e_stop

# Notes its process id, then reads nothing for as long as this script runs.
printf '#!/bin/sh\necho $$ > stall.pid\nexec tail --pid=%d -f /dev/null\n' $$ >"$E2E_DIR/stall"
chmod +x "$E2E_DIR/stall"
# At the end of the job the program waits for the spooler in naps, polls of no descriptor (a
# wait for a key polls the terminal): seen from outside, in its system call and the count of
# descriptors, the call's second argument.
napping() {
  local call
  read -r -a call 2>/dev/null <"/proc/$(e2e_pid)/syscall" || return 1
  [ "${call[2]:-}" = 0x0 ] && [[ $(cat "/proc/$(e2e_pid)/wchan" 2>/dev/null) == *poll* ]]
}
e2e_start --printer "'|./stall'"
sign_on_and_print_chart
e2e_wait_for "PRESS ENTER TO CONTINUE"
e2e_keys Enter  # the option ends, and with it the job: the spooler has read nothing
e2e_until "the program to wait for the stalled spooler" napping
e2e_keys C-c
e2e_wait_for "EXIT=1"
# The break ended the wait: no time limit ran out (it would say Device Timeout).
e2e_screen | grep -qF "*Break*" || e2e_fail "no *Break* message"
e2e_has_text "Device Timeout" && e2e_fail "the wait for the spooler ran to its time limit"
stall=$(cat "$E2E_DIR/stall.pid")
e2e_gone "$stall" tail || e2e_fail "the spooler still runs"
