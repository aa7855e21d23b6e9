#!/bin/sh
# Usage: wine_server.sh start | stop
# Starts one persistent wine server for a test run, so that every wine
# process of the run talks to it: a server started by a test's own wine
# would inherit that test's file-size limit. Makes the wine prefix on first
# use. Stops the server once the run is over.
set -eu
prefix=${WINEPREFIX:-$HOME/.wine}
case ${1-} in
start)
  mkdir -p "$prefix"
  wineserver -k 2>/dev/null || true
  wineserver -w
  # The server and the processes that wine starts beside it outlive this
  # script: none of them may hold its output open, or the run waits on them.
  wineserver -p </dev/null >/dev/null 2>&1
  log=$prefix/wineboot.log
  if ! wineboot -i </dev/null >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
  ;;
stop)
  wineserver -k
  ;;
*)
  echo "usage: wine_server.sh start | stop" >&2
  exit 2
  ;;
esac
