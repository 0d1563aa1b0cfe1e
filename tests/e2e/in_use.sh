#!/usr/bin/env bash
# A ledger that another run holds is refused at the file number, which is asked again; the
# run goes on with another ledger.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

e2e_start
e2e_wait_for "PRESS ENTER TO CONTINUE"

# The other run, in line mode, signed on to ledger 17 and waiting at its menu. Its input stays
# open until this script closes it, which ends that run as a break. (Opened after tmux has
# started, so that no process of tmux holds it too.)
mkfifo "$E2E_DIR/.input"
(cd "$E2E_DIR" && exec "$E2E_BIN" <.input >.other) &
other=$!
exec 3>"$E2E_DIR/.input"
printf '\n17\n1/1/27\n' >&3
at_menu() { grep -qF "10 TO EXIT" "$E2E_DIR/.other"; }
e2e_until "the other run to reach its menu" at_menu

e2e_keys Enter
e2e_wait_for "WHAT IS FILE NUMBER?"
e2e_keys "17" Enter
e2e_wait_for "LEDGER 17 IS IN USE BY ANOTHER RUN OF TALLYMORE.  TRY AGAIN"
e2e_expect_row 1 "WHAT IS FILE NUMBER? 17"
e2e_expect_row 3 "WHAT IS FILE NUMBER?"
e2e_expect_cursor 3 22
e2e_keys "18" Enter
e2e_wait_for "ENTER TODAY'S DATE"
e2e_keys "1/1/27" Enter
e2e_wait_for "10 TO EXIT"
e2e_keys "10" Enter
e2e_wait_exit 0
[ -e "$E2E_DIR/18N" ] || e2e_fail "ledger 18 was not opened"

exec 3>&-
wait "$other" || true  # the end of its input is a break
