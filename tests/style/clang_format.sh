#!/usr/bin/env bash
# Every C++ file the repository tracks (*.h and *.cpp) is laid out as .clang-format says. A
# file that drifts fails the test, shown with the changes clang-format would make; the
# remedy is `clang-format -i FILE`. Outside a git work tree there are no tracked files, and
# the test is skipped.
# Usage: clang_format.sh SOURCE_DIR
set -euo pipefail

cd "$1"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (scripts/install-deps test installs it)" >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "skipped: $1 is not a git work tree, so no file is tracked" >&2
  exit 77
fi

files=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] && files+=("$file")  # a file deleted but not yet committed is gone
done < <(git ls-files -z -- '*.h' '*.cpp')
[ ${#files[@]} -gt 0 ] || { echo "no C++ files tracked in $1" >&2; exit 1; }

# One run over every file names those that drift ("FILE:LINE:COLUMN: error: ..."); anything
# else it says is a fault of its own (no .clang-format, a file it cannot read).
if report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  echo "${#files[@]} files laid out as .clang-format says ($(clang-format --version))"
  exit 0
fi
mapfile -t drifting < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ ${#drifting[@]} -eq 0 ]; then
  echo "$report" >&2
  exit 1
fi
for file in "${drifting[@]}"; do
  clang-format "$file" | diff -u --label "$file" --label "$file (clang-format)" "$file" - || true
done
echo "${#drifting[@]} of ${#files[@]} files drift from .clang-format; lay them out with" >&2
echo "  clang-format -i ${drifting[*]}" >&2
exit 1
