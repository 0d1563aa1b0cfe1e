#!/usr/bin/env bash
# The sign-on screen at its rows and columns in black on cyan, the file number and date
# prompts with the terminal's cursor where the reply goes, a wrong menu choice, and option 10
# leaving three empty ledger files.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

e2e_start
e2e_wait_for "PRESS ENTER TO CONTINUE"
e2e_expect_row 8 "                 TALLYMORE, A COMPLETE GENERAL LEDGER SYSTEM"
e2e_expect_row 13 "                              VERSION 8-25-83"
e2e_expect_row 18 "                          PRESS ENTER TO CONTINUE"
# Black characters on a cyan background.
"${E2E_TMUX[@]}" capture-pane -p -e -t main | grep -q $'\e\\[30m\\|\e\\[46m\\|30;46\\|46;30' ||
  e2e_fail "no black-on-cyan colours on the sign-on screen"

e2e_expect_cursor 19 2  # after the one-blank prompt

e2e_keys Enter
e2e_wait_for "WHAT IS FILE NUMBER?"
e2e_expect_cursor 1 22
e2e_keys "1"
e2e_expect_cursor 1 23
e2e_keys "7" Enter
e2e_wait_for "ENTER TODAY'S DATE"
e2e_expect_cursor 2 21
e2e_keys "12/30/26"
e2e_expect_cursor 2 29
e2e_keys Enter
e2e_wait_for "10 TO EXIT"
e2e_expect_row 1 "MENU:        1 TO INPUT DATA"
e2e_expect_row 11 "?"
e2e_expect_cursor 11 3
e2e_keys "12" Enter
e2e_wait_for "SOMETHING WRONG WITH ENTRY.  TRY AGAIN"
e2e_expect_row 12 "SOMETHING WRONG WITH ENTRY.  TRY AGAIN"
e2e_expect_cursor 23 3  # the menu again below the message, and its prompt
e2e_keys "10" Enter
e2e_wait_exit 0

for f in 17 17A 17N; do
  [ -f "$E2E_DIR/$f" ] || e2e_fail "ledger file $f missing"
  [ ! -s "$E2E_DIR/$f" ] || e2e_fail "ledger file $f not empty"
done
# The last screen stays visible after the program ends.
e2e_screen | grep -qF "SOMETHING WRONG WITH ENTRY.  TRY AGAIN" || e2e_fail "last screen not kept"
