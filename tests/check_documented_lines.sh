#!/bin/sh
# Usage: check_documented_lines.sh TOOL SOURCE_DIR
# Runs the tool TOOL for -z in each way it can end, and checks that the
# lines it says, one of each kind, are exactly the lines that the manual
# page's DIAGNOSTICS and the README's table of messages list, and that every
# line the manual page's EXAMPLES show after a run of pageweld is a line it
# says.
set -eu
export LC_ALL=C
tool=$(realpath "$1")
source=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# The one line of a run, whichever stream it went to.
say() { "$tool" "$@" 2>&1 || true; }
dump() { head -c "$2" /dev/zero >"$1"; }
{
  say
  say -z
  dump D84SE1.8xp 10
  say -z
  dump D84SE1.8xp 16458
  say -z >"$scratch/second-missing"
  dump D84SE2.8xp 16458
  say -z
  rm xz.rom
  mkdir xz.rom
  say -z
  rmdir xz.rom
  ln -s /dev/full xz.rom
  say -z
} | sort >"$scratch/said"

# The manual page's text of a line: its escapes undone, its quotes off.
unescape() { sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/^"\(.*\)"$/\1/'; }
section() {
  awk -v name="$1" '/^\.SH / { inside = ($2 == name) } inside' "$source/man/pageweld.1"
}
section DIAGNOSTICS | awk 'after_tp && /^\.B / { print substr($0, 4) } { after_tp = /^\.TP/ }' |
  unescape | sort >"$scratch/diagnostics"
# In EXAMPLES, the lines that follow a command naming pageweld, up to the
# next prompt ("$ ", or a Command Prompt's "C:\...>").
section EXAMPLES | unescape |
  awk '/^\.EE/ { run = 0 } /^(\$ |[A-Z]:\\[^ ]*> )/ { run = /pageweld/; next } run && !/^\./' |
  sort -u >"$scratch/examples"
awk '/^## / { inside = ($0 == "## Messages and exit status") } inside && /^\| `/' \
  "$source/README.md" | sed -e 's/^| `\(.*\)` | [a-z ]* | [01] | .*/\1/' -e 's/\\|/|/g' |
  sort >"$scratch/readme"

status=0
for listed in diagnostics readme; do
  if ! diff -u "$scratch/said" "$scratch/$listed" >"$scratch/diff"; then
    echo "the tool's lines (-) and those of $listed (+) differ:"
    cat "$scratch/diff"
    status=1
  fi
done
sort "$scratch/said" "$scratch/second-missing" >"$scratch/all"
comm -13 "$scratch/all" "$scratch/examples" >"$scratch/odd"
if [ ! -s "$scratch/examples" ] || [ -s "$scratch/odd" ]; then
  echo "lines the manual page's EXAMPLES show that the tool does not say:"
  cat "$scratch/odd"
  status=1
fi
exit "$status"
