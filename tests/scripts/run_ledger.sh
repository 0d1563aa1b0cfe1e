#!/usr/bin/env bash
# scripts/run-ledger, which `make run` starts the program through: the books live in
# $HOME/tallymore, made on the first run with a note saying so, and the ledgers of the old
# folder ledgers/ of the checkout are copied there once; BOOKS names another folder; a folder
# inside a git work tree is refused; the options after BOOKS go to the program as given; a
# break ends with status 0, so make adds no error line, while other statuses pass.
# Usage: run_ledger.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=$(realpath "$1")
program=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

# A checkout of its own, whose ledgers/ holds the ledger 4 of an earlier version.
mkdir -p "$work/checkout/scripts" "$work/checkout/ledgers" "$work/home"
cp "$source_dir/scripts/run-ledger" "$work/checkout/scripts/"
printf 'old journal' >"$work/checkout/ledgers/4"
run() { HOME=$work/home bash "$work/checkout/scripts/run-ledger" "$@"; }
sign_on_and_exit=$'\n17\n12/30/26\n10\n'

# The first run makes the folder, says so, copies the old ledgers and runs there.
out=$(run "$program" <<<"$sign_on_and_exit") || fail "the first run failed: $out"
books=$work/home/tallymore
grep -qF "make run keeps the ledgers in $books (made now" <<<"$out" ||
  fail "the first run does not say where the ledgers are: $out"
grep -qF "ledgers/ were copied there" <<<"$out" || fail "no word of the copied ledgers: $out"
grep -qF "10 TO EXIT" <<<"$out" || fail "the program did not run: $out"
for f in 17 17A 17N; do [ -f "$books/$f" ] || fail "no $f in $books"; done
[ "$(cat "$books/4")" = "old journal" ] || fail "ledger 4 was not copied"
[ -f "$work/checkout/ledgers/4" ] || fail "the old ledgers/ was changed"

# Later runs say nothing of it and copy nothing again.
rm "$books/4"
out=$(run "$program" <<<"$sign_on_and_exit") || fail "the second run failed"
! grep -q "make run keeps\|copied" <<<"$out" || fail "the second run repeats the note: $out"
[ ! -e "$books/4" ] || fail "the old ledgers were copied twice"

# A break (here the end of the input) ends the script with status 0.
run "$program" <<<$'\n17\n' >/dev/null || fail "a break did not end with status 0"

# BOOKS names the folder, made on first use like the default.
run "$program" "$work/elsewhere/books" <<<"$sign_on_and_exit" >/dev/null
[ -f "$work/elsewhere/books/17N" ] || fail "BOOKS did not name the folder of the ledgers"

# Inside a git work tree, where git clean could delete them, the books are refused.
git init -q "$work/repo"
status=0
out=$(run "$program" "$work/repo/ledgers" 2>&1 </dev/null) || status=$?
[ $status -eq 2 ] || fail "a folder in a git work tree gave status $status, not 2"
grep -qF "is inside the git work tree $work/repo" <<<"$out" || fail "no reason given: $out"
[ ! -e "$work/repo/ledgers" ] || fail "the refused folder was made"

# Statuses: the program's 0 and 1 end quietly; any other, a crash for one, is passed on.
for case in "0 0" "1 0" "2 2" "134 134"; do
  read -r exits expected <<<"$case"
  printf '#!/bin/sh\nexit %s\n' "$exits" >"$work/stub"
  chmod +x "$work/stub"
  status=0
  run "$work/stub" "$books" || status=$?
  [ $status -eq "$expected" ] || fail "exit status $exits gave $status, not $expected"
done

# The options after the folder reach the program word for word, with the default folder too.
printf '#!/bin/sh\nprintf "[%%s]" "$@"\n' >"$work/stub"
out=$(run "$work/stub" "$books" --printer "pdf:hard copies")
[ "$out" = "[--printer][pdf:hard copies]" ] || fail "the options reached the program as $out"
out=$(cd "$work" && run "$work/stub" "" --version)
[ "$out" = "[--version]" ] || fail "the options after an empty BOOKS reached it as $out"
