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
e2e_stop

# A program that opens ncurses only when it draws a screen (the packaged one), where the
# library cannot be opened: one line that says so, with exit status 1, before the screen is
# taken; and a run in line mode, which never opens it, is not held up.
soname=$(grep -aoE 'libncursesw\.so\.[0-9]+' "$E2E_BIN" | head -1 || true)
if [ -n "$soname" ] && ! readelf -d "$E2E_BIN" | grep -q "NEEDED.*libncurses"; then
  mkdir "$E2E_DIR/broken"
  : >"$E2E_DIR/broken/$soname"  # no library at all: an empty file
  E2E_TERM=xterm-256color
  E2E_PREFIX="LD_LIBRARY_PATH=$E2E_DIR/broken"
  e2e_start
  e2e_wait_exit 1
  e2e_has_long_line "tallymore: the screen cannot be drawn without the ncurses library ($E2E_DIR/broken/$soname: file too short); install it, or run in line mode with standard input from a file or pipe" ||
    e2e_fail "no message for a library that cannot be opened"
  e2e_has_text "PRESS ENTER" && e2e_fail "the sign-on went on"
  e2e_stop
  (cd "$E2E_DIR" && printf '\n1\n12/30/26\n10\n' |
    LD_LIBRARY_PATH="$E2E_DIR/broken" "$E2E_BIN" >line-mode.txt 2>&1) ||
    { cat "$E2E_DIR/line-mode.txt" >&2; e2e_fail "the line-mode run failed without ncurses"; }
  grep -qF "MENU:" "$E2E_DIR/line-mode.txt" || e2e_fail "the line-mode run showed no menu"
fi
