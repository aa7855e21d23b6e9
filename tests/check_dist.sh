#!/bin/sh
# Usage: check_dist.sh DIST_DIR VERSION E2E_SUITE WEB_FILES ONE_FILE
# Checks the release files that scripts/dist leaves: exactly the seven
# artifacts and SHA256SUMS, checksums that verify, and each archive holding
# exactly its files (the page's as the list WEB_FILES, a name a line, that
# the wasm build writes); the page as one file the same bytes as the wasm
# build's, ONE_FILE; the Linux binaries executable and running (the arm64
# one under qemu-aarch64); the npm package installed into a scratch prefix
# and passing the end-to-end suite E2E_SUITE as an installed command; the
# web page, unpacked, and the page as one file, alone, passing the browser
# test's builds of every model in Chromium.
set -eu
export LC_ALL=C
dist=$1
version=$2
e2e_suite=$(realpath "$3")
web_files_list=$(realpath "$4")
web_files=$(cat "$web_files_list")
one_file_built=$(realpath "$5")
tests=$(cd "$(dirname "$0")" && pwd)

fail() {
  printf '%s\n' "$*"
  exit 1
}

linux_x86_64=pageweld-$version-linux-x86_64
linux_arm64=pageweld-$version-linux-arm64
windows=pageweld-$version-windows-x86_64
web=pageweld-$version-web
one_file=pageweld-$version.html
npm_package=pageweld-$version.tgz
deb=pageweld_${version}_amd64.deb

files=$(ls "$dist")
[ "$files" = "SHA256SUMS
$linux_arm64.tar.gz
$linux_x86_64.tar.gz
$web.zip
$windows.zip
$one_file
$npm_package
$deb" ] || fail "dist holds: $files"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "checksums differ"
[ "$(wc -l <"$dist/SHA256SUMS")" -eq 7 ] || fail "SHA256SUMS is not of the seven"
cmp -s "$dist/$one_file" "$one_file_built" || fail "$one_file is not the page the build made"

# expect_archive LISTING FOLDER FILE...: the names an archive holds are
# exactly the FILEs in FOLDER.
expect_archive() {
  listing=$1 folder=$2
  shift 2
  expected=$(printf "$folder/%s\n" "$@" | sort)
  [ "$(printf '%s\n' "$listing" | sort)" = "$expected" ] ||
    fail "$folder holds: $listing"
}
binary_files='CHANGELOG.md LICENSE README.md pageweld.1'
expect_archive "$(tar -tzf "$dist/$linux_x86_64.tar.gz")" "$linux_x86_64" \
  $binary_files pageweld
expect_archive "$(tar -tzf "$dist/$linux_arm64.tar.gz")" "$linux_arm64" \
  $binary_files pageweld
expect_archive "$(unzip -Z1 "$dist/$windows.zip")" "$windows" \
  $binary_files pageweld.exe
expect_archive "$(unzip -Z1 "$dist/$web.zip")" "$web" $web_files README.md \
  LICENSE CHANGELOG.md
expect_archive "$(tar -tzf "$dist/$npm_package")" package package.json \
  pageweld.js README.md LICENSE

# Runs the archive's binary without arguments: it must run and exit 1, as
# it does after its usage line (which the end-to-end suite checks); a
# binary that cannot run exits 126 or 127.
expect_runs() {
  archive=$1 folder=$2
  shift 2
  unpacked=$(mktemp -d)
  tar -xzf "$archive" -C "$unpacked"
  status=0
  "$@" "$unpacked/$folder/pageweld" 2>/dev/null || status=$?
  rm -rf "$unpacked"
  [ "$status" -eq 1 ] || fail "$folder/pageweld exits $status without arguments"
}
expect_runs "$dist/$linux_x86_64.tar.gz" "$linux_x86_64"
expect_runs "$dist/$linux_arm64.tar.gz" "$linux_arm64" qemu-aarch64
[ "$(dpkg-deb -f "$dist/$deb" Version)" = "$version" ] || fail "wrong package version"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The npm package, installed as a user would, is a pageweld command that
# passes the end-to-end suite.
npm install --global --prefix "$scratch/npm" --offline --no-audit --no-fund \
  --loglevel=error "$(realpath "$dist/$npm_package")" >/dev/null ||
  fail "npm could not install $npm_package"
PAGEWELD_TOOL=$scratch/npm/bin/pageweld PAGEWELD_LAUNCHER='' \
  PAGEWELD_TOOL_SYSTEM=Emscripten "$e2e_suite" --gtest_brief=1 ||
  fail "the command installed from $npm_package fails the end-to-end suite"

# The web page, unpacked, and the page as one file, in the browser. The
# wasm build's tests have run the same files in every engine; this shows
# that the zip holds a page, and the one file is a page, that makes every
# model's image.
unzip -q "$dist/$web.zip" -d "$scratch/web"
PAGEWELD_PAGE_CASES='makes its image' \
  node "$tests/web/page_test.mjs" "$scratch/web/$web" chromium "$web_files_list" \
  "$dist/$one_file" >"$scratch/page.log" 2>&1 ||
  { cat "$scratch/page.log"; fail "the page of $web.zip or $one_file fails in the browser"; }
echo "the release files are complete and work"
