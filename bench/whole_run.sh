#!/usr/bin/env bash
# Usage: bench/whole_run.sh [RUNS]
# Times whole runs of the tool as a user waits for them: `pageweld -z` of the
# portable (static) build against `cp` of the image that run makes, paired
# in one hyperfine run, with the release (shared runtime) build beside them;
# then the peak memory of each, the median of RUNS runs. Needs the portable
# and release builds (cmake --build --preset portable, --preset release);
# PORTABLE and RELEASE name other binaries. Prints a Markdown table of the
# times and one of the peak memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
portable=$(realpath "${PORTABLE:-$root/build/portable/pageweld}")
release=$(realpath "${RELEASE:-$root/build/release/pageweld}")
runs=${1:-200}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# Dump files of the smallest size the tool takes, with arbitrary content.
head -c 16458 /dev/urandom >D84SE1.8xp
head -c 16458 /dev/urandom >D84SE2.8xp
"$portable" -z >/dev/null
mv xz.rom finished.rom

hyperfine --shell=none --warmup 20 --runs "$runs" --style basic \
  --export-markdown times.md \
  --command-name 'pageweld -z (portable)' "$portable -z" \
  --command-name 'cp of its image' 'cp finished.rom copy.rom' \
  --command-name 'pageweld -z (release)' "$release -z" >/dev/null
cat times.md

# Peak resident memory in KiB, the median of `runs` runs of the command.
peak_memory() {
  for _ in $(seq "$runs"); do
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
echo
echo '| Command | Peak memory (KiB) |'
echo '|:---|---:|'
echo "| \`pageweld -z (portable)\` | $(peak_memory "$portable" -z) |"
echo "| \`cp of its image\` | $(peak_memory cp finished.rom copy.rom) |"
echo "| \`pageweld -z (release)\` | $(peak_memory "$release" -z) |"
