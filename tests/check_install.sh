#!/bin/sh
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
# Installs the build into a scratch prefix and checks that it holds exactly
# the tool and its man page, and that the installed tool runs. (The
# copyright and changelog in Debian's formats are the Debian package's
# alone: check_package.sh.)
set -eu
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected='bin/pageweld
share/man/man1/pageweld.1.gz'
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  printf 'installed files:\n%s\nexpected:\n%s\n' "$actual" "$expected"
  exit 1
fi
gzip -dc "$prefix/share/man/man1/pageweld.1.gz" | cmp - "$source/man/pageweld.1"

# Without arguments the tool says its usage line and exits 1 (the
# end-to-end suite checks the line); a tool that cannot run exits 126 or 127.
status=0
"$prefix/bin/pageweld" 2>/dev/null || status=$?
if [ "$status" -ne 1 ]; then
  printf 'the installed tool exits %s without arguments\n' "$status"
  exit 1
fi
