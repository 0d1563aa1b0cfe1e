#!/usr/bin/env bash
# The editing keys as tmux sends them, under the terminal types people use: each type's
# description (and the sequences taught for what it lacks) must turn them into the same keys.
# Checked at the file number prompt by the reply on the screen and the cursor's place.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

reply_is() {
  local row="WHAT IS FILE NUMBER? $1"
  e2e_until "$E2E_TERM: the reply [$1]" e2e_row_is 1 "${row% }"  # trailing blanks are not kept
  e2e_expect_cursor 1 "$2"
}

for E2E_TERM in xterm-256color screen tmux-256color linux vt100; do
  e2e_start
  e2e_wait_for "PRESS ENTER TO CONTINUE"
  e2e_keys Enter
  e2e_wait_for "WHAT IS FILE NUMBER?"
  e2e_keys "17" BSpace
  reply_is "1" 23
  e2e_keys "234" Left Left
  reply_is "1234" 24
  e2e_keys DC
  reply_is "124" 24
  e2e_keys End
  reply_is "124" 25
  e2e_keys Home Up F5 C-Left
  e2e_keys Left IC "5"
  reply_is "1254" 25
  e2e_keys C-k
  reply_is "125" 25
  e2e_keys Escape
  reply_is "" 22
  # F2: letters as typed, then capitals again.
  e2e_keys F2 "q"
  reply_is "q" 23
  e2e_keys F2 "q"
  reply_is "qQ" 24
  case $E2E_TERM in
    linux | vt100) ;;  # no window title
    *) e2e_wait_title "TALLYMORE  CAPITALS  (F2: LETTERS AS TYPED)" ;;
  esac
  # The cleared sign-on screen is there to look back at; PgDn returns.
  e2e_keys PPage
  e2e_wait_for "LOOKING BACK"
  e2e_has_text "TALLYMORE, A COMPLETE GENERAL LEDGER SYSTEM" || e2e_fail "$E2E_TERM: no sign-on screen"
  e2e_keys NPage
  reply_is "qQ" 24
  e2e_expect_row 25 ""
  e2e_keys C-c
  e2e_wait_exit 1
  e2e_stop
done
