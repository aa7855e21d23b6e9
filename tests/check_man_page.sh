#!/bin/sh
# Usage: check_man_page.sh PAGE
# Fails when groff warns about anything in the man page PAGE.
warnings=$(groff -man -ww -z "$1" 2>&1) || { printf '%s\n' "$warnings"; exit 1; }
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
