#!/usr/bin/env bash
# A terminal that cannot show the screen is refused before sign-on, in one line that says how
# to run the program instead, with exit status 2: one that cannot place the cursor, and TERM
# unset.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

E2E_TERM=dumb
e2e_start
e2e_wait_exit 2
e2e_has_long_line "tallymore: a terminal of type TERM=dumb cannot place the cursor; run it with TERM set to the terminal's type (such as xterm-256color), or in line mode with standard input from a file or pipe" ||
  e2e_fail "no message for TERM=dumb"
e2e_has_text "PRESS ENTER" && e2e_fail "the sign-on went on"
e2e_stop

E2E_TERM=
e2e_start
e2e_wait_exit 2
e2e_has_long_line "tallymore: TERM is not set, so the screen cannot be drawn; run it with TERM set to the terminal's type (such as xterm-256color), or in line mode with standard input from a file or pipe" ||
  e2e_fail "no message for an unset TERM"
[ ! -e "$E2E_DIR/PRINTER.PRN" ] || e2e_fail "the run went on"
