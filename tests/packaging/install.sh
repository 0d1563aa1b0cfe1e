#!/usr/bin/env bash
# `make install` with a PREFIX and a DESTDIR: the program, its manual page and its bash
# completion land where man and bash-completion find them, the PDF converter out of the PATH
# in libexec/tallymore/ where the program finds it, the programs stripped, the copyright and
# changelogs in share/doc/tallymore/; the program prints the release number, the page is
# dated by the release, and the installed program runs the README's sample walk-through from
# another folder.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

pkg_stage_install
for f in bin/tallymore libexec/tallymore/tallymore-pdf share/man/man1/tallymore.1.gz \
         share/bash-completion/completions/tallymore share/doc/tallymore/copyright \
         share/doc/tallymore/changelog.gz share/doc/tallymore/changelog.Debian.gz
do
  [ -f "$PKG_STAGE/$f" ] || pkg_fail "make install left no $f under the prefix"
done
[ -x "$PKG_STAGE/bin/tallymore" ] || pkg_fail "bin/tallymore is not executable"
[ ! -e "$PKG_STAGE/bin/tallymore-pdf" ] || pkg_fail "the PDF converter is on the PATH in bin/"
for program in bin/tallymore libexec/tallymore/tallymore-pdf; do
  ! readelf -S "$PKG_STAGE/$program" | grep -qE '\.(debug_info|symtab)\b' ||
    pkg_fail "$program is installed with its symbols: not stripped"
done

version=$("$PKG_STAGE/bin/tallymore" --version)
[ "$version" = "tallymore $PKG_VERSION" ] ||
  pkg_fail "--version printed [$version], not [tallymore $PKG_VERSION]"

# The page renders without a troff warning and carries the release number.
page=$PKG_STAGE/share/man/man1/tallymore.1.gz
warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || pkg_fail "the manual page gives troff warnings: $warnings"
text=$(pkg_manual_text "$page")
grep -q "^tallymore $PKG_VERSION " <<<"$text" || pkg_fail "the page's footer lacks the release"
! grep -q "@PROJECT_VERSION@" <<<"$text" || pkg_fail "the page still holds @PROJECT_VERSION@"
# Dated by the release's entry in the CHANGELOG ("## [1.0.0] - 2027-01-01": January 2027).
released=$(sed -n "s/^## \[$PKG_VERSION\] - \([0-9-]*\).*/\1/p" "$PKG_SOURCE/CHANGELOG.md")
month=$(LC_ALL=C date -u -d "$released" '+%B %Y')
grep -qE "^tallymore $PKG_VERSION +$month +TALLYMORE\(1\)$" <<<"$text" ||
  pkg_fail "the page's footer is not dated $month: $(tail -1 <<<"$text")"
# man finds it through the prefix as a MANPATH.
MANPATH=$PKG_STAGE/share/man man -w tallymore | grep -qF "$page" ||
  pkg_fail "man -w does not find the page under the prefix"

# bash-completion loads the completion from the prefix's share folder on first use.
XDG_DATA_DIRS=$PKG_STAGE/share bash -c '
  source /usr/share/bash-completion/bash_completion
  __load_completion tallymore && complete -p tallymore' | grep -q "_tallymore tallymore" ||
  pkg_fail "bash-completion does not load the installed completion"

mkdir "$PKG_DIR/elsewhere"
cd "$PKG_DIR/elsewhere"
PATH=$PKG_STAGE/bin:$PATH bash "$PKG_SOURCE/scripts/sample-walkthrough" tallymore "$PKG_DIR/walk"

# The installed program's pdf command runs the converter from libexec/tallymore/.
printf 'ONE LINE\n\f' >"$PKG_DIR/elsewhere/PRINTER.PRN"
"$PKG_STAGE/bin/tallymore" pdf --output "$PKG_DIR/elsewhere/one.pdf" "$PKG_DIR/elsewhere/PRINTER.PRN" ||
  pkg_fail "the installed program's pdf command failed"
[ "$(head -c 5 "$PKG_DIR/elsewhere/one.pdf")" = "%PDF-" ] || pkg_fail "pdf wrote no PDF document"
