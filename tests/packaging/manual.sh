#!/usr/bin/env bash
# The manual page covers the program: every section a reader looks for, every command and
# every option that the program's and each command's --help name, each menu choice, and the
# exit statuses. A command or option added without its place in the page fails here.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

program=$PKG_BUILD/tallymore
text=$(pkg_manual_text "$PKG_BUILD/man/tallymore.1")
missing=()

for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "THE MENU" KEYS "LINE MODE" FILES \
               "EXIT STATUS" EXAMPLES "SEE ALSO"; do
  grep -qx "$section" <<<"$text" || missing+=("section $section")
done

synopsis=$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$text")
options_part=$(sed -n '/^OPTIONS$/,/^COMMANDS$/p' <<<"$text")
commands_part=$(sed -n '/^COMMANDS$/,/^THE MENU$/p' <<<"$text")
while read -r option; do
  grep -qF -- "$option" <<<"$synopsis" || missing+=("$option in the synopsis")
  grep -qE -- "^ {7}$option( |,|$)" <<<"$options_part" || missing+=("$option under OPTIONS")
done < <("$program" --help | grep -E '^ +--' | pkg_help_options)
while read -r command; do
  grep -qE "^ +tallymore +$command( |$)" <<<"$synopsis" || missing+=("$command in the synopsis")
  grep -qE "^ {7}$command( |$)" <<<"$commands_part" || missing+=("$command under COMMANDS")
  while read -r option; do
    [ "$option" = --help ] && continue
    grep -qF -- "$option" <<<"$synopsis" || missing+=("$command $option in the synopsis")
    grep -qF -- "$option" <<<"$commands_part" || missing+=("$command $option under COMMANDS")
  done < <("$program" "$command" --help | pkg_help_options)
done < <(pkg_help_commands "$program")

menu=$(sed -n '/^THE MENU$/,/^KEYS$/p' <<<"$text")
for choice in 1 2 3 4 5 6 7 8 9 10; do
  grep -qE "^ {7}$choice +[a-z]" <<<"$menu" || missing+=("menu choice $choice")
done
status=$(sed -n '/^EXIT STATUS$/,/^EXAMPLES$/p' <<<"$text")
for code in 0 1 2; do
  grep -qE "^ {7}$code +[a-z]" <<<"$status" || missing+=("exit status $code")
done

[ ${#missing[@]} -eq 0 ] || pkg_fail "the manual page lacks: $(printf '%s; ' "${missing[@]}")"
