#!/bin/sh
# Usage: check_package.sh BUILD_DIR VERSION SUMMARY
# Makes the Debian package and the tarball from the build and checks the
# package's name, version and description and what both of them hold: the
# tool and its manual page, and in the Debian package its copyright and
# changelog in Debian's formats too.
set -eu
build=$1
version=$2
summary=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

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
dpkg-deb -x "$deb" "$out/unpacked"
grep -q 'Copyright (c) 2026 The pageweld authors' \
  "$out/unpacked/usr/share/doc/pageweld/copyright" || fail "wrong copyright file"
gzip -dc "$out/unpacked/usr/share/doc/pageweld/changelog.gz" | head -n 1 |
  grep -q '^pageweld ([0-9.]*) unstable; urgency=medium$' || fail "wrong changelog"

tarball="$out/pageweld-$version-Linux.tar.gz"
[ -f "$tarball" ] || fail "no tarball made"
tar_files=$(tar -tzf "$tarball" | grep -v '/$' | sort)
[ "$tar_files" = "pageweld-$version-Linux/bin/pageweld
pageweld-$version-Linux/share/man/man1/pageweld.1.gz" ] ||
  fail "tarball holds: $tar_files"
