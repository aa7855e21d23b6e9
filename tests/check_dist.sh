#!/bin/sh
# Usage: check_dist.sh DIST_DIR VERSION
# Checks the release files that scripts/dist leaves: exactly the four
# artifacts and SHA256SUMS, checksums that verify, and each archive holding
# exactly its folder's five files, the Linux binaries executable and
# running (the arm64 one under qemu-aarch64).
set -eu
export LC_ALL=C
dist=$1
version=$2

fail() {
  printf '%s\n' "$*"
  exit 1
}

linux_x86_64=pageweld-$version-linux-x86_64
linux_arm64=pageweld-$version-linux-arm64
windows=pageweld-$version-windows-x86_64
deb=pageweld_${version}_amd64.deb

files=$(ls "$dist")
[ "$files" = "SHA256SUMS
$linux_arm64.tar.gz
$linux_x86_64.tar.gz
$windows.zip
$deb" ] || fail "dist holds: $files"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "checksums differ"
[ "$(wc -l <"$dist/SHA256SUMS")" -eq 4 ] || fail "SHA256SUMS is not of the four"

# The names an archive holds, sorted, against its folder and binary.
expect_archive() {
  listing=$1 folder=$2 binary=$3
  expected=$(printf '%s\n' CHANGELOG.md LICENSE README.md "$binary" pageweld.1 |
    sort | sed "s|^|$folder/|")
  [ "$(printf '%s\n' "$listing" | sort)" = "$expected" ] ||
    fail "$folder holds: $listing"
}
expect_archive "$(tar -tzf "$dist/$linux_x86_64.tar.gz")" "$linux_x86_64" pageweld
expect_archive "$(tar -tzf "$dist/$linux_arm64.tar.gz")" "$linux_arm64" pageweld
expect_archive "$(unzip -Z1 "$dist/$windows.zip")" "$windows" pageweld.exe

# Runs the archive's binary without arguments: it must give the usage line.
expect_usage() {
  archive=$1 folder=$2
  shift 2
  unpacked=$(mktemp -d)
  tar -xzf "$archive" -C "$unpacked"
  status=0
  usage=$("$@" "$unpacked/$folder/pageweld" 2>&1) || status=$?
  rm -rf "$unpacked"
  [ "$status" -eq 1 ] && [ "$usage" = 'pageweld [-p | -s | -4 | -z]' ] ||
    fail "$folder/pageweld said \"$usage\" with status $status"
}
expect_usage "$dist/$linux_x86_64.tar.gz" "$linux_x86_64"
expect_usage "$dist/$linux_arm64.tar.gz" "$linux_arm64" qemu-aarch64
[ "$(dpkg-deb -f "$dist/$deb" Version)" = "$version" ] || fail "wrong package version"
