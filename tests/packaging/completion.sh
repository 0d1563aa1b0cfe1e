#!/usr/bin/env bash
# The bash completion: a table of command lines and what Tab offers for the last word, in a
# folder that holds two ledgers, a file that is no ledger and a folder. Then the commands
# offered are exactly those of the command table (as the program's --help lists them), and
# each command's options exactly those its --help names, so that a new one cannot be left
# out of the completion nor an old one left in.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

program=$PKG_BUILD/tallymore
completion=$PKG_SOURCE/packaging/completion/tallymore
cd "$PKG_DIR"
touch 1 1A 1N 17 17A 17N 5 5A NOTES 7
mkdir shop
touch shop/2 shop/2N shop/3
mkdir stmt
touch stmt/bank.csv stmt/BANK2.CSV stmt/bank.csv.rules stmt/notes.txt
# Ledger 17's chart: accounts 10 and 5 (a 128-byte record each).
printf '%-128s%-128s' '10CASH                A' ' 5RENT                E' >17A

# What Tab offers for the words (the last one being completed), sorted, blank-separated.
offered() {
  bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _tallymore
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "' _ "$completion" "$@"
}

failures=0
expect() {
  local expected=$1 actual
  shift
  actual=$(offered "$@")
  if [ "$actual" != "$expected" ]; then
    echo "[$*]: expected [$expected], offered [$actual]" >&2
    failures=$((failures + 1))
  fi
}

# expected                                  the command line, the last word being typed
expect "export"                             tallymore ex
expect "--help --printer --version"         tallymore -
expect "--printer"                          tallymore --p
expect "NOTES"                              tallymore --printer N
expect "NOTES"                              tallymore --printer = N
expect ""                                   tallymore --printer NOTES ""
# A ledger's file is never offered as a place to write: ledger 5 has no company file yet, and
# a lone 7 is no ledger.
expect "7 NOTES shop stmt"                  tallymore --printer ""
expect "shop/3"                             tallymore --printer shop/
expect "7 NOTES shop stmt"                  tallymore export --output ""
expect ""                                   tallymore pdf --output 1
expect "--help --printer --version"         tallymore --printer NOTES -
expect "--currency --format --help --output --undated-as-previous" tallymore export -
expect "--format"                           tallymore export --f
expect "beancount csv hledger"              tallymore export --format ""
expect "beancount"                          tallymore export --format b
expect "csv"                                tallymore export --format = c
expect "beancount csv hledger"              tallymore export --format =
expect ""                                   tallymore export --currency ""
expect "NOTES"                              tallymore export --output N
expect "17 17A 17N"                         tallymore pdf 17
expect "1 17"                               tallymore export --format csv ""
expect "17"                                 tallymore history 17
expect "1 17"                               tallymore history ""
expect "shop stmt"                          tallymore sample ""
expect "--help"                             tallymore sample -
expect "statements summary"                 tallymore report s
expect "csv text"                           tallymore report --format ""
expect "1 17"                               tallymore report journal ""
expect "1 17"                               tallymore report --date 04/01/26 summary ""
expect "1 17"                               tallymore report --format = csv chart ""
expect "activity"                           tallymore report --format csv a
expect "a4 letter"                          tallymore pdf --paper ""
expect "1 17"                               tallymore check ""
expect "1 17"                               tallymore import ""
expect "shop stmt"                          tallymore import 17 ""
expect "stmt/BANK2.CSV stmt/bank.csv"       tallymore import 17 stmt/
expect "stmt/bank.csv.rules"                tallymore import 17 stmt/bank.csv --rules stmt/
expect "--dry-run"                          tallymore import 17 bank.csv --d
expect "10 5"                               tallymore reconcile 17 ""
expect "10 5"                               tallymore reconcile --from 01/01/26 17 ""
expect "stmt/BANK2.CSV stmt/bank.csv"       tallymore reconcile 17 10 stmt/
expect "csv text"                           tallymore reconcile --format ""

# What --help names is offered, and nothing else: the commands of the table, the program's
# options, each command's options and --help.
words() { sort -u | paste -sd " "; }
expect "$(pkg_help_commands "$program" | words)" tallymore ""
expect "$("$program" --help | grep -E '^ +--' | pkg_help_options | words)" tallymore -
while read -r option; do
  expect "$option" tallymore "$option"
done < <("$program" --help | grep -E '^ +--' | pkg_help_options)
while read -r command; do
  expect "$command" tallymore "$command"
  expect "$({ "$program" "$command" --help | pkg_help_options; echo --help; } | words)" \
    tallymore "$command" -
  while read -r option; do
    expect "$option" tallymore "$command" "$option"
  done < <("$program" "$command" --help | pkg_help_options)
done < <(pkg_help_commands "$program")

[ $failures -eq 0 ] || pkg_fail "$failures completion cases failed"
