#!/usr/bin/env bash
# `make package`'s Debian package: its name, version and architecture, the files it holds
# (the program, the PDF converter in /usr/libexec/tallymore, the compressed manual page, the
# bash completion, the copyright and changelogs, all under /usr and owned by root), its
# maintainer, and its run-time dependencies, found from the programs' shared libraries: the
# program loads the C library and ncurses from Debian, not copies of its own (ncurses only when
# it draws a screen).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

cpack --config "$PKG_BUILD/CPackConfig.cmake" -B "$PKG_DIR/out" >"$PKG_DIR/cpack.log" 2>&1 ||
  { cat "$PKG_DIR/cpack.log" >&2; pkg_fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$PKG_DIR/out/tallymore_${PKG_VERSION}-1_${arch}.deb
[ -f "$deb" ] || pkg_fail "no $(basename "$deb"); cpack wrote: $(ls "$PKG_DIR/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tallymore ] || pkg_fail "Package: $(field Package)"
[ "$(field Version)" = "$PKG_VERSION-1" ] || pkg_fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || pkg_fail "Architecture: $(field Architecture)"
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/tallymore ./usr/libexec/tallymore/tallymore-pdf \
         ./usr/share/man/man1/tallymore.1.gz ./usr/share/bash-completion/completions/tallymore \
         ./usr/share/doc/tallymore/copyright ./usr/share/doc/tallymore/changelog.Debian.gz \
         ./usr/share/doc/tallymore/changelog.gz ./usr/share/lintian/overrides/tallymore; do
  grep -qE " $f$" <<<"$contents" || pkg_fail "the package lacks $f: $contents"
done
odd=$(grep -vE '^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--) root/root .* \./usr/' <<<"$contents" || true)
[ -z "$odd" ] || pkg_fail "entries outside /usr, not owned by root or with odd modes: $odd"

! grep -qE " \./usr/bin/tallymore-pdf$" <<<"$contents" || pkg_fail "the converter is on the PATH"
maintainer=$(field Maintainer)
[ "$maintainer" = "$(sed -n 's/^TALLYMORE_MAINTAINER:STRING=//p' "$PKG_BUILD/CMakeCache.txt")" ] &&
  [[ "$maintainer" =~ ^[^\<]+\ \<[^@\ ]+@[^@\ ]+\>$ ]] && [[ "$maintainer" != *@example.org\> ]] ||
  pkg_fail "Maintainer: [$maintainer], not the build's TALLYMORE_MAINTAINER"

# The packaged program is the one built, and prints the release number.
dpkg-deb -x "$deb" "$PKG_DIR/root"

# The Debian changelog's newest entry is this release, signed by the maintainer.
head=$(zcat "$PKG_DIR/root/usr/share/doc/tallymore/changelog.Debian.gz" | head -1)
[ "$head" = "tallymore ($PKG_VERSION-1) unstable; urgency=medium" ] ||
  pkg_fail "the Debian changelog begins [$head]"
zcat "$PKG_DIR/root/usr/share/doc/tallymore/changelog.Debian.gz" |
  grep -qF -- " -- $maintainer  " || pkg_fail "the Debian changelog is not signed by $maintainer"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" \
  "$PKG_DIR/root/usr/share/doc/tallymore/copyright" || pkg_fail "the copyright is not machine-readable"

# The ledger program links the C library shared and the C++ runtime in; it opens the shared
# ncursesw library by the soname the build found (and with it tinfo) only when it draws a
# screen, so no ncurses library is among those it loads at start-up.
needed_by() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
needed=$(needed_by "$PKG_DIR/root/usr/bin/tallymore")
grep -qFx libc.so.6 <<<"$needed" || pkg_fail "tallymore does not load libc.so.6: $needed"
! grep -qE '^lib(stdc\+\+|gcc_s)' <<<"$needed" || pkg_fail "tallymore loads the C++ runtime: $needed"
! grep -qE '^lib(ncurses|tinfo)' <<<"$needed" || pkg_fail "tallymore loads ncurses at start-up: $needed"
soname=$(sed -n 's/^TALLYMORE_CURSES_SONAME:INTERNAL=//p' "$PKG_BUILD/CMakeCache.txt")
[[ $soname == libncursesw.so.* ]] || pkg_fail "the build found no ncursesw soname: [$soname]"
grep -qaF "$soname" "$PKG_DIR/root/usr/bin/tallymore" || pkg_fail "tallymore does not open $soname"

# Every shared library a packaged program loads or opens comes from a package that Depends
# names, and so does the font the PDF converter draws with.
multiarch=$(gcc -print-multiarch)
holder() {
  { dpkg -S "/lib/$multiarch/$1" "/usr/lib/$multiarch/$1" 2>/dev/null || true; } | head -1 | cut -d: -f1
}
libraries_of() {
  needed_by "$1"
  if [ "$(basename "$1")" = tallymore ]; then
    echo "$soname"
    needed_by "/lib/$multiarch/$soname"
  fi
}
for program in "$PKG_DIR"/root/usr/bin/* "$PKG_DIR"/root/usr/libexec/tallymore/*; do
  while read -r library; do
    owner=$(holder "$library")
    [ -n "$owner" ] || pkg_fail "no package holds $library, which $(basename "$program") loads"
    grep -qFx "$owner" <<<"$names" ||
      pkg_fail "Depends lacks $owner ($library, for $(basename "$program")): $depends"
  done < <(libraries_of "$program")
done
grep -qFx fonts-dejavu-core <<<"$names" || pkg_fail "Depends lacks fonts-dejavu-core: $depends"
[ "$("$PKG_DIR/root/usr/bin/tallymore" --version)" = "tallymore $PKG_VERSION" ] ||
  pkg_fail "the packaged program does not print tallymore $PKG_VERSION"
