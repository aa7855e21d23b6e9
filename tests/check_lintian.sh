#!/bin/sh
# Usage: check_lintian.sh PACKAGE_DIR
# Fails on any error or warning of lintian about the Debian package that
# check_package.sh made in PACKAGE_DIR. Exits 77, for a skipped test, when
# lintian is not installed.
set -eu
out=$1
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed"
  exit 77
fi
status=0
report=$(lintian --fail-on error,warning --info "$out"/*.deb 2>&1) || status=$?
# As root lintian warns that it is root; that says nothing of the package.
printf '%s\n' "$report" |
  grep -v '^running with root privileges is not recommended!$' || true
exit "$status"
