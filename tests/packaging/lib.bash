# What the tests of `make install` and `make package` share. Sourced
# by the scripts here; each gets the source folder, the build folder and the release number
# as $1, $2 and $3.

PKG_SOURCE=$(realpath "$1")
PKG_BUILD=$(realpath "$2")
PKG_VERSION=$3
PKG_DIR=$(mktemp -d)
trap 'rm -rf "$PKG_DIR"' EXIT

pkg_fail() {
  echo "$*" >&2
  exit 1
}

# Installs the build under PREFIX /usr/local into $PKG_DIR/stage, stripped, as
# `make install DESTDIR=$PKG_DIR/stage` does; sets PKG_STAGE to the prefix inside it.
pkg_stage_install() {
  DESTDIR=$PKG_DIR/stage cmake --install "$PKG_BUILD" --prefix /usr/local --strip \
    >"$PKG_DIR/install.log" ||
    { cat "$PKG_DIR/install.log" >&2; pkg_fail "cmake --install failed"; }
  PKG_STAGE=$PKG_DIR/stage/usr/local
}

# The manual page rendered as man shows it, 80 columns, without highlighting.
pkg_manual_text() {
  MANWIDTH=80 MAN_KEEP_FORMATTING= LC_ALL=C.UTF-8 man -l "$1" 2>&1 | col -bx
}

# The commands that `tallymore --help` names (export, sample, history, ...).
pkg_help_commands() {
  "$1" --help | sed -n 's/^ *\(usage: \)\{0,1\}tallymore \([a-z][a-z-]*\).*/\2/p' | sort -u
}

# The same in the order of the command table: the order of the usage lines.
pkg_help_commands_in_order() {
  "$1" --help | sed -n 's/^ *\(usage: \)\{0,1\}tallymore \([a-z][a-z-]*\) .*/\2/p' | awk '!seen[$0]++'
}

# The options (--word) that a help text names.
pkg_help_options() {
  grep -o -- '--[a-z][a-z-]*' | sort -u
}
