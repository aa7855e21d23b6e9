#!/bin/sh
# Usage: check_lintian.sh BUILD_DIR
# Makes the Debian package from the build and fails on any error or warning
# of lintian. Exits 77, for a skipped test, when lintian is not installed.
set -eu
build=$1
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
status=0
report=$(lintian --fail-on error,warning --info "$out"/*.deb 2>&1) || status=$?
# As root lintian warns that it is root; that says nothing of the package.
printf '%s\n' "$report" |
  grep -v '^running with root privileges is not recommended!$' || true
exit "$status"
