#!/usr/bin/env bash
# The manual page covers the program: every section a reader looks for, every command and
# every option that the program's and each command's --help name, each menu choice, the exit
# statuses, every environment variable the programs read, and the tools of the export. Its SYNOPSIS is the usage of `tallymore --help` (the command table's, line
# for line in the table's order), its COMMANDS are the table's commands in that order, and its
# EXIT STATUS gives the statuses the help gives. A command or option added without its place
# in the page fails here.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

program=$PKG_BUILD/tallymore
text=$(pkg_manual_text "$PKG_BUILD/man/tallymore.1")
missing=()

for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "THE MENU" KEYS "LINE MODE" \
               ENVIRONMENT FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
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

# The usage lines of --help, one command line per line, as the page writes them: a
# continuation line joined to its line, the capitals of FILE_NUMBER as the page's
# file-number, blanks run together.
help_synopsis() {
  "$program" --help | awk '
    /^(usage: |       )tallymore / { if (line != "") print line; sub(/^(usage: |       )/, ""); line = $0; next }
    /^        +[^ ]/ && line != "" { line = line " " $0; next }
    { if (line != "") print line; line = "" }
    END { if (line != "") print line }' |
    perl -pe 's/\b([A-Z][A-Z_]*)\b/lc($1) =~ s|_|-|gr/ge; s/ +/ /g'
}
# The page's SYNOPSIS the same way: each entry is a paragraph of its own.
page_synopsis() {
  sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$text" | sed '1d;$d' |
    awk 'NF == 0 { if (line != "") print line; line = ""; next }
         { sub(/^ +/, ""); line = line == "" ? $0 : line " " $0 }
         END { if (line != "") print line }' | sed 's/ \{1,\}/ /g'
}
if [ "$(help_synopsis)" != "$(page_synopsis)" ]; then
  missing+=("a SYNOPSIS that is the usage of --help: $( (diff <(help_synopsis) <(page_synopsis) || true) | tr '\n' ' ')")
fi
commands=$(pkg_help_commands_in_order "$program")
# An entry's first line follows a blank line; man justifies the text, so blanks may be doubled.
page_commands=$(awk 'previous == "" && /^       [a-z]/ { print $1 } { previous = $0 }' <<<"$commands_part")
[ "$commands" = "$page_commands" ] ||
  missing+=("the commands of the table in its order under COMMANDS ($(echo $page_commands))")

menu=$(sed -n '/^THE MENU$/,/^KEYS$/p' <<<"$text")
for choice in 1 2 3 4 5 6 7 8 9 10; do
  grep -qE "^ {7}$choice +[a-z]" <<<"$menu" || missing+=("menu choice $choice")
done
# Each status as the help names it ("  1  the work failed or found something (...)"), the
# page's entry beginning with the same words.
status=$(sed -n '/^EXIT STATUS$/,/^EXAMPLES$/p' <<<"$text")
statuses=0
while read -r code meaning; do
  statuses=$((statuses + 1))
  meaning=${meaning%% (*}
  grep -qE "^ {7}$code +${meaning// / +}" <<<"$status" || missing+=("exit status $code: $meaning")
done < <("$program" --help | sed -n '/^Exit status/,$p' | grep -E '^  [0-9]  ')
[ "$statuses" -eq 3 ] || missing+=("the three exit statuses of --help (found $statuses)")

# Every environment variable the programs read has its entry under ENVIRONMENT: the names
# the sources hand to getenv, and those the page's own list must keep (the locale's, and
# LESS and LV, which the pager is given).
environment=$(sed -n '/^ENVIRONMENT$/,/^FILES$/p' <<<"$text")
read_names=$(grep -rhoE 'getenv\("[A-Z_]+"\)' "$PKG_SOURCE"/{app,base,books,check,close,console,export,options,pdf,printer,session,storage} |
  sed 's/getenv("\(.*\)")/\1/' | sort -u)
[ -n "$read_names" ] || missing+=("a getenv in the sources (the test looks in the wrong place)")
for name in $read_names LC_CTYPE LC_PAPER LESS LV TZ; do
  grep -qE "^ {7}(.*, )?$name( |,|$)" <<<"$environment" || missing+=("$name under ENVIRONMENT")
done
# SEE ALSO names the tools the export writes for.
for tool in hledger ledger beancount; do
  grep -qE "(^| )$tool\(1\)" <<<"$(sed -n '/^SEE ALSO$/,$p' <<<"$text")" ||
    missing+=("$tool(1) under SEE ALSO")
done

[ ${#missing[@]} -eq 0 ] || pkg_fail "the manual page lacks: $(printf '%s; ' "${missing[@]}")"
