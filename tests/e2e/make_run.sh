#!/usr/bin/env bash
# `make run` in a terminal, with the program built: the note of the books folder just made
# waits for Enter before the program's screen covers it, nothing of the build is above the
# sign-on screen, and a break ends it with *Break* and without make's error line. The books go
# to a folder of the test's (BOOKS), the build is the one the program was built in.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

source_dir=$(realpath "$(dirname "$0")/../..")
build_dir=$(dirname "$E2E_BIN")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build_dir/CMakeCache.txt")

# As typed at a shell: nothing of a make that runs the tests reaches this one.
e2e_run "cd '$source_dir' && env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make run BUILD='$build_dir' BUILD_TYPE='$build_type' \
  BOOKS='$E2E_DIR/books'"
e2e_wait_for "Press Enter to start tallymore."
e2e_screen | grep -qF "make run keeps the ledgers in $E2E_DIR/books (made now" ||
  e2e_fail "the note of the books folder is not on the screen before the program starts"
e2e_screen | grep -qE "make(\[[0-9]+\])?: |Building|Built target|Linking|building tallymore" &&
  e2e_fail "output of make or the build above the note"
e2e_keys Enter
e2e_wait_for "PRESS ENTER TO CONTINUE"
# The sign-on screen fills the terminal from its top row; the rows it leaves blank hold
# nothing else either.
e2e_screen | grep -vF -e "TALLYMORE, A COMPLETE GENERAL LEDGER SYSTEM" -e "(C) THE TALLYMORE" \
  -e "VERSION 8-25-83" -e "PRESS ENTER TO CONTINUE" | grep -q '[^ ]' &&
  e2e_fail "more than the sign-on screen in the terminal"
e2e_sign_on 3 1/1/27
e2e_keys C-c
e2e_wait_for "EXIT=0"

# Back in the shell: the first-run note, the program's last screen and *Break*, and nothing
# of make or the build.
screen=$("${E2E_TMUX[@]}" capture-pane -p -J -S - -t main)
grep -qF "make run keeps the ledgers in $E2E_DIR/books (made now" <<<"$screen" ||
  e2e_fail "no note of where the ledgers are kept"
grep -qF "*Break*" <<<"$screen" || e2e_fail "no *Break* after the break"
grep -qE "make(\[[0-9]+\])?: |Error [0-9]|Building|Built target|Linking|Scanning|-- " <<<"$screen" &&
  e2e_fail "output of make or the build in the terminal"
[ -f "$E2E_DIR/books/3N" ] || e2e_fail "no ledger 3 in the books folder"
