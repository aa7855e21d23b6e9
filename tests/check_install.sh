#!/bin/sh
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
# Installs the build into a scratch prefix and checks that it holds exactly
# the tool, its man page, its copyright and its changelog, and that the
# installed tool runs.
set -eu
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected='bin/pageweld
share/doc/pageweld/changelog.gz
share/doc/pageweld/copyright
share/man/man1/pageweld.1.gz'
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  printf 'installed files:\n%s\nexpected:\n%s\n' "$actual" "$expected"
  exit 1
fi
gzip -dc "$prefix/share/man/man1/pageweld.1.gz" | cmp - "$source/man/pageweld.1"
grep -q 'Copyright (c) 2026 The pageweld authors' \
  "$prefix/share/doc/pageweld/copyright"
gzip -dc "$prefix/share/doc/pageweld/changelog.gz" | head -n 1 |
  grep -q '^pageweld ([0-9.]*) unstable; urgency=medium$'

status=0
usage=$("$prefix/bin/pageweld" 2>&1) || status=$?
if [ "$status" -ne 1 ] || [ "$usage" != 'pageweld [-p | -s | -4 | -z]' ]; then
  printf 'installed tool said "%s" with status %s\n' "$usage" "$status"
  exit 1
fi
