#!/usr/bin/env bash
# scripts/check-layers, run over copies of the source tree with a cycle planted in each: it
# fails on units that include each other, through headers or sources, in the program's
# folders and in the tests, and on folders that include each other, naming the cycle and the
# include lines along it; the tree as it stands passes.
# Usage: check_layers.sh SOURCE_DIR
set -euo pipefail

source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

# A fresh copy of the tree's sources, the ones check-layers reads.
fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  (cd "$source_dir" &&
     find base storage pdf console printer session options books export close check app tests \
       bench fuzz -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) \
       -exec cp --parents {} "$work/tree" \;)
}
# Adds an include line to a file of the copy, making the file, and the header it includes,
# when they are not there (a header named from tests/ is made there).
plant() {
  local header=$work/tree/$2
  case $1 in tests/*) [ -e "$header" ] || header=$work/tree/tests/$2 ;; esac
  mkdir -p "$(dirname "$work/tree/$1")" "$(dirname "$header")"
  touch "$header"
  echo "#include \"$2\"" >>"$work/tree/$1"
}
run_check() {
  status=0
  out=$(bash "$source_dir/scripts/check-layers" "$work/tree" 2>&1) || status=$?
}
expect_line() {
  grep -qxF -- "$1" <<<"$out" || fail "$2: no line \"$1\" in: $out"
}

fresh_copy
run_check
[ $status -eq 0 ] || fail "the tree as it stands fails: $out"
expect_line "check-layers: every include goes down, and no units include each other" "the tree"

# name | include lines planted (FILE>HEADER, separated by blanks) | lines it must print. Of
# the cycles a planted line closes, one is named for each knot of units, with the include
# lines along it: where there are several, the planted line is on the one named.
cases=(
  "a header and a source|storage/Records.cpp>storage/AuditLog.h|\
check-layers:   storage/Records.cpp includes \"storage/AuditLog.h\""
  "three units|base/CycleB.cpp>base/CycleC.h base/CycleA.h>base/CycleB.h base/CycleC.h>base/CycleA.h|\
check-layers: units include each other in a cycle: base/CycleA -> base/CycleB -> base/CycleC -> base/CycleA
check-layers:   base/CycleA.h includes \"base/CycleB.h\"
check-layers:   base/CycleB.cpp includes \"base/CycleC.h\"
check-layers:   base/CycleC.h includes \"base/CycleA.h\""
  "test helpers|tests/support/TempDir.h>support/YearLedger.h tests/support/YearLedger.cpp>support/TempDir.h|\
check-layers: units include each other in a cycle: tests/support/TempDir -> tests/support/YearLedger -> tests/support/TempDir
check-layers:   tests/support/TempDir.h includes \"support/YearLedger.h\"
check-layers:   tests/support/YearLedger.cpp includes \"support/TempDir.h\""
  "two folders|base/Upward.h>storage/FileOps.h|\
check-layers: base/Upward.h includes \"storage/FileOps.h\": base may not use storage
check-layers: folders include each other in a cycle: base -> storage -> base
check-layers:   base/Upward.h includes \"storage/FileOps.h\""
)
for c in "${cases[@]}"; do
  IFS='|' read -r name planted expected <<<"${c%%$'\n'*}"
  expected=${c#*|*|}
  fresh_copy
  for p in $planted; do plant "${p%%>*}" "${p#*>}"; done
  run_check
  [ $status -eq 1 ] || fail "$name: a planted cycle gave status $status, not 1: $out"
  grep -qE '^check-layers: (units|folders) include each other in a cycle: ' <<<"$out" ||
    fail "$name: no cycle named in: $out"
  while IFS= read -r line; do expect_line "$line" "$name"; done <<<"$expected"
done

echo "check_layers: ok"
