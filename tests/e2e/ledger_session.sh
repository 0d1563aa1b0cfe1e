#!/usr/bin/env bash
# A short working session in the real terminal: a chart of accounts typed in small letters
# (arriving as capitals), its listing with a hard copy in PRINTER.PRN, one transaction, and
# the accounts summary on the screen.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

menu() {
  e2e_wait_for "10 TO EXIT"
  e2e_keys "$1" Enter
}

e2e_start
e2e_sign_on 17 12/30/26

accounts_stored() { [ "$(stat -c %s "$E2E_DIR/17A")" -eq $(($1 * 128)) ]; }
transactions_stored() { [ "$(stat -c %s "$E2E_DIR/17")" -eq $(($1 * 128)) ]; }
# The terminal's cursor on the screen's last prompt, at the column (from 1) after it.
cursor_column_is() { [ "$(e2e_cursor | cut -d' ' -f2)" = "$1" ]; }

menu 6
e2e_wait_for "ENTER COMPANY NAME"
e2e_expect_cursor 1 20
e2e_keys "acme hardware" Enter
stored=0
for account in "10 cash a" "20 sales r"; do
  set -- $account
  e2e_wait_for "ENTER ACCOUNT NUMBER (EXIT = E)"
  e2e_until "the account number prompt" cursor_column_is 39
  e2e_keys "$1" Enter
  e2e_wait_for "ENTER ACCOUNT NAME (EXIT =E)"
  e2e_keys "$2" Enter
  e2e_wait_for "ENTER ACCOUNT CODE"
  e2e_keys "$3" Enter
  e2e_wait_for "ACCOUNT CODE =      ${3^^}"
  e2e_keys "y" Enter
  stored=$((stored + 1))
  e2e_until "account $stored stored" accounts_stored "$stored"
done
e2e_until "the account number prompt" cursor_column_is 39
e2e_keys "e" Enter

menu 7
e2e_wait_for "DO YOU WANT A HARD COPY (Y OR N)?"
e2e_keys "y" Enter
e2e_wait_for "PRESS ENTER TO CONTINUE"
e2e_expect_row 1 "             ACME HARDWARE"
e2e_expect_row 2 "             CODE OF ACCOUNTS"
e2e_expect_row 6 " 1            10            CASH                        A"
e2e_expect_row 7 " 2            20            SALES                       R"
e2e_keys Enter

menu 1
e2e_wait_for "ENTER TRANSACTION DATE (EXIT=E)"
e2e_keys Enter
e2e_wait_for "ENTER TRANSACTION (E = EXIT )"
e2e_keys "sale of nails" Enter
e2e_wait_for "ENTER AMOUNT"
e2e_keys "125.50" Enter
e2e_wait_for "ENTER ACCOUNT DEBITED"
e2e_keys "10" Enter
e2e_wait_for "ENTER ACCOUNT DEBITED            10"
e2e_keys "20" Enter
e2e_wait_for "IS ALL OF THE ABOVE CORRECT (Y OR N)?"
e2e_screen | grep -qF "ACCOUNT DEBITED    10       CASH" || e2e_fail "debit account name missing"
e2e_keys "y" Enter
e2e_until "the transaction stored" transactions_stored 1
e2e_until "the next date prompt" cursor_column_is 38
e2e_keys "e" Enter

menu 5
e2e_wait_for "DO YOU WANT A HARD COPY (Y OR N)?"
e2e_keys "n" Enter
e2e_wait_for "PRESS ENTER TO RETURN"
e2e_expect_row 5 "10         CASH                    125.50         0.00       125.50"
e2e_expect_row 6 "20         SALES                     0.00       125.50      -125.50"
e2e_keys Enter
menu 10
e2e_wait_exit 0

[ "$(stat -c %s "$E2E_DIR/17")" -eq 128 ] || e2e_fail "journal should hold one record"
[ "$(stat -c %s "$E2E_DIR/17A")" -eq 256 ] || e2e_fail "accounts file should hold two records"
grep -q "CODE OF ACCOUNTS" "$E2E_DIR/PRINTER.PRN" || e2e_fail "no hard copy of the chart"
[ "$(tail -c 3 "$E2E_DIR/PRINTER.PRN" | od -An -tu1 | tr -s ' ')" = " 12 13 10" ] ||
  e2e_fail "the hard copy does not end with a form-feed line"
