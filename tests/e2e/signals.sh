#!/usr/bin/env bash
# Each signal that would end the program ends it as a break does: *Break*, exit status 1, the
# ledger files closed and the terminal given back (out of the alternate screen, the last
# screen kept).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

for signal in QUIT USR1 USR2 ALRM TERM HUP; do
  e2e_start
  e2e_sign_on 5 1/1/27
  kill -s "$signal" "$(e2e_pid)"
  e2e_wait_exit 1
  e2e_has_text "*Break*" || e2e_fail "SIG$signal: no *Break* message"
  e2e_has_text "10 TO EXIT" || e2e_fail "SIG$signal: the last screen is not kept"
  [ "$(e2e_format '#{alternate_on}')" = 0 ] || e2e_fail "SIG$signal: still in the alternate screen"
  # The ledger is free again: a line-mode run takes it.
  (cd "$E2E_DIR" && printf '\n5\n1/1/27\n10\n' | "$E2E_BIN" >/dev/null) ||
    e2e_fail "SIG$signal: the ledger is still held"
  e2e_stop
done
