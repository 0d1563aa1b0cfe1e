#!/usr/bin/env bash
# Letters arrive as capitals whether typed with Shift or without, pasted or typed: a capital
# Y confirms a transaction and a description typed in mixed case is stored in capitals. F2
# switches to letters as typed, so that small letters can be stored, and back; the window
# title says which is on.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

readonly CAPITALS="TALLYMORE  CAPITALS  (F2: LETTERS AS TYPED)"
readonly AS_TYPED="TALLYMORE  LETTERS AS TYPED  (F2: CAPITALS)"

two_date_prompts() { [ "$(e2e_screen | grep -c "^ENTER TRANSACTION DATE (EXIT=E)")" -eq 2 ]; }
# The credit prompt stands below the debit reply; its reply goes to column 34.
credit_prompt() {
  e2e_has_text "ENTER ACCOUNT DEBITED            10" && [ "$(e2e_cursor | cut -d' ' -f2)" = 34 ]
}
journal_holds() { [ "$(stat -c %s "$E2E_DIR/17")" -eq $(($1 * 128)) ]; }

# Option 1 for one transaction: $1 the description as the screen shows it, $2 the number of
# transactions stored after it, the rest the command that types the description.
transaction() {
  local shown=$1 stored=$2
  shift 2
  e2e_wait_for "10 TO EXIT"
  e2e_keys "1" Enter
  e2e_wait_for "ENTER TRANSACTION DATE (EXIT=E)"
  e2e_keys Enter
  e2e_wait_for "ENTER TRANSACTION (E = EXIT )"
  "$@"
  e2e_keys Enter
  e2e_wait_for "ENTER AMOUNT"
  e2e_keys "100" Enter
  e2e_wait_for "ENTER ACCOUNT DEBITED"
  e2e_keys "10" Enter
  e2e_until "the credit prompt" credit_prompt
  e2e_keys "20" Enter
  e2e_wait_for "IS ALL OF THE ABOVE CORRECT (Y OR N)?"
  e2e_has_line "TRANSACTION        $shown" || e2e_fail "the description should show as $shown"
  e2e_keys "Y" Enter
  e2e_until "transaction $stored stored" journal_holds "$stored"
  e2e_until "the next date prompt" two_date_prompts
}

e2e_start
e2e_wait_for "PRESS ENTER TO CONTINUE"
e2e_wait_title "$CAPITALS"
e2e_sign_on 17 1/5/27

transaction "RENT FOR MAY" 1 e2e_keys "Rent For May"
e2e_keys "E" Enter

# A paste gives what typing the same keys gives.
"${E2E_TMUX[@]}" set-buffer "Paid By Cheque"
transaction "PAID BY CHEQUE" 2 "${E2E_TMUX[@]}" paste-buffer -t main
e2e_keys "E" Enter

# F2: small letters stay small; the title follows.
e2e_wait_for "10 TO EXIT"
e2e_keys F2
e2e_wait_title "$AS_TYPED"
transaction "Paid in Cash" 3 e2e_keys "Paid in Cash"

# F2 again: a small e leaves journal entry as E.
e2e_keys F2
e2e_wait_title "$CAPITALS"
e2e_keys "e" Enter
e2e_wait_for "10 TO EXIT"
e2e_keys "10" Enter
e2e_wait_exit 0

descriptions=$(for n in 0 1 2; do
  dd if="$E2E_DIR/17" bs=1 skip=$((n * 128 + 8)) count=20 2>/dev/null
  echo
done)
expected=$(printf '%-20s\n%-20s\n%-20s' "RENT FOR MAY" "PAID BY CHEQUE" "Paid in Cash")
[ "$descriptions" = "$expected" ] || e2e_fail "stored descriptions: [$descriptions]"
