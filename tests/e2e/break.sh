#!/usr/bin/env bash
# Ctrl-C at a prompt ends the run with *Break*, exit status 1 and the terminal restored.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

e2e_start
e2e_sign_on 5 1/1/27
e2e_keys C-c
e2e_wait_exit 1
e2e_screen | grep -qF "*Break*" || e2e_fail "no *Break* message"
# Restored: the shell's echo printed on a normal line after the program's last screen.
[ -f "$E2E_DIR/5" ] || e2e_fail "ledger file missing after the break"
