#!/bin/sh
# Usage: check_release_names.sh VERSION CHANGELOG FILE...
# Fails when a release file's name in one of the FILEs (pageweld-X.Y.Z-...,
# pageweld-X.Y.Z.tgz, pageweld_X.Y.Z_amd64.deb) is of another version than
# VERSION, the project's; when the FILEs name no release file at all; or
# when CHANGELOG has no entry "## VERSION".
set -eu
version=$1
changelog=$2
shift 2
status=0
found=0
for file in "$@"; do
  # FILE:LINE:NAME, one a line.
  for name in $(grep -n -o -E 'pageweld[-_][0-9]+\.[0-9]+\.[0-9]+' "$file" /dev/null); do
    found=$((found + 1))
    case ${name##*:} in
    "pageweld-$version" | "pageweld_$version") ;;
    *) echo "$name: not version $version"; status=1 ;;
    esac
  done
done
if [ "$found" -eq 0 ]; then
  echo "no release file is named in $*"
  status=1
fi
grep -q "^## $version " "$changelog" || {
  echo "$changelog has no entry for $version"
  status=1
}
exit "$status"
