#!/usr/bin/env bash
# The rows that have scrolled off can be read again while the program waits: after the
# listing of the sample ledger's 60 transactions, PgUp pages back to transaction 1 (also
# Shift-PgUp and the mouse wheel), PgDn pages forward, and the next other key returns to the
# live screen, unchanged, and counts as typed.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

"$E2E_BIN" sample "$E2E_DIR" >/dev/null
e2e_start
e2e_sign_on 1 04/01/26
e2e_keys "2" Enter
e2e_wait_for "STARTING FROM FIRST ENTRY (Y OR N)      ?"
e2e_keys "Y" Enter
e2e_wait_for "DO YOU WANT A HARD COPY"
e2e_keys "N" Enter
e2e_wait_for " 60    03/31/26 INSURANCE JAN - MAR"
e2e_wait_for "PRESS ENTER TO CONTINUE"
live=$(e2e_screen)
e2e_has_text " 1    01/02/26" && e2e_fail "transaction 1 should have scrolled off"

e2e_keys PPage
e2e_wait_for "LOOKING BACK 23 ROWS    PGUP, PGDN: PAGE    ANY OTHER KEY RETURNS"
e2e_expect_row 24 "$(sed -n 1p <<<"$live")"  # the live top row stays in sight
e2e_keys S-PPage
e2e_wait_for "LOOKING BACK 46 ROWS"
until e2e_has_text " 1    01/02/26"; do  # at most three pages
  rows=$(e2e_row 25)
  e2e_keys PPage
  e2e_until "a page further back" e2e_row_is_not 25 "$rows"
done
e2e_has_text "GENERAL JOURNAL" || e2e_fail "the listing's heading is not above transaction 1"
first_shown() { e2e_has_text " 1    01/02/26"; }
e2e_keys NPage
e2e_until "a page forward" eval '! first_shown'
# The wheel: three rows back, three forward (the terminal's SGR mouse reports).
back=$(e2e_row 25)
e2e_keys -l $'\e[<64;10;10M'
e2e_until "the wheel back" e2e_row_is_not 25 "$back"
e2e_keys -l $'\e[<65;10;10M'
e2e_until "the wheel forward" e2e_row_is 25 "$back"

# Any other key: the live screen as it was, and the key typed after the prompt.
e2e_keys "x"
e2e_wait_for "PRESS ENTER TO CONTINUEX"
[ "$(e2e_screen | sed 's/^PRESS ENTER TO CONTINUEX$/PRESS ENTER TO CONTINUE/')" = "$live" ] ||
  e2e_fail "the live screen changed"
e2e_expect_row 25 ""
e2e_keys Enter
e2e_wait_for "10 TO EXIT"
e2e_keys "10" Enter
e2e_wait_exit 0
