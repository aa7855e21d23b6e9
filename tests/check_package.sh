#!/bin/sh
# Usage: check_package.sh BUILD_DIR PACKAGE_DIR VERSION SUMMARY
# Makes the Debian package from the build in PACKAGE_DIR, emptied first,
# where check_lintian.sh finds it, and checks the package's name, version
# and description and what it holds: the tool, its manual page, and its
# copyright and changelog in Debian's formats.
set -eu
build=$1
out=$2
version=$3
summary=$4
rm -rf "$out"
mkdir -p "$out"

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null

fail() {
  printf '%s\n' "$*"
  exit 1
}

deb=$(ls "$out"/pageweld_"$version"_*.deb) || fail "no Debian package made"
[ "$(dpkg-deb -f "$deb" Package)" = pageweld ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong version"
description=$(dpkg-deb -f "$deb" Description)
[ "$(printf '%s\n' "$description" | head -n 1)" = "$summary" ] &&
  [ "$(printf '%s\n' "$description" | wc -l)" -gt 1 ] ||
  fail "wrong description: $description"
deb_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$deb_files" = './usr/bin/pageweld
./usr/share/doc/pageweld/changelog.gz
./usr/share/doc/pageweld/copyright
./usr/share/man/man1/pageweld.1.gz' ] || fail "Debian package holds: $deb_files"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
grep -q 'Copyright (c) 2026 The pageweld authors' \
  "$unpacked/usr/share/doc/pageweld/copyright" || fail "wrong copyright file"
gzip -dc "$unpacked/usr/share/doc/pageweld/changelog.gz" | head -n 1 |
  grep -q '^pageweld ([0-9.]*) unstable; urgency=medium$' || fail "wrong changelog"
