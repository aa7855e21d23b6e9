#!/bin/sh
# Usage: check_self_contained.sh BINARY OBJDUMP
# Fails when the static BINARY needs anything its system does not have: a
# Linux binary may load no shared library and name no dynamic loader; a
# Windows one may import only DLLs that every Windows has. OBJDUMP is the
# target's objdump.
set -eu
binary=$1
objdump=$2
headers=$("$objdump" -p "$binary")
case $binary in
*.exe)
  imports=$(printf '%s\n' "$headers" | sed -n 's/^.*DLL Name: *//p' | sort -u)
  # Every Windows program imports KERNEL32.dll: none found means the
  # headers were not read.
  [ -n "$imports" ] || { echo "no imports found in $binary"; exit 1; }
  for dll in $imports; do
    case $dll in
    KERNEL32.dll | msvcrt.dll) ;;
    *)
      echo "$binary imports $dll, which Windows does not have"
      exit 1
      ;;
    esac
  done
  ;;
*)
  if printf '%s\n' "$headers" | grep -E '^ *(INTERP|NEEDED)\b'; then
    echo "$binary is dynamically linked"
    exit 1
  fi
  ;;
esac
