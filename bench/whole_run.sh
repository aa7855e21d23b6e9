#!/usr/bin/env bash
# Usage: bench/whole_run.sh [RUNS]
# Times whole runs of the tool as a user waits for them: `pageweld -z` of the
# portable (static) build against `cp` of the image that run makes, paired
# in one hyperfine run, with the release (shared runtime) build beside them;
# then, in a second run, the Node.js command `node pageweld.js -z` against
# `node -e 0`, Node.js's own start; then the peak memory of each, the median
# of RUNS runs. Needs the portable, release and wasm builds (cmake --build
# --preset portable, --preset release, --preset wasm); PORTABLE, RELEASE and
# NODE_COMMAND name other builds. Prints Markdown tables of the times and
# one of the peak memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
portable=$(realpath "${PORTABLE:-$root/build/portable/pageweld}")
release=$(realpath "${RELEASE:-$root/build/release/pageweld}")
node_command=$(realpath "${NODE_COMMAND:-$root/build/wasm/pageweld.js}")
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
echo
hyperfine --shell=none --warmup 10 --runs "$runs" --style basic \
  --export-markdown node-times.md \
  --command-name 'node pageweld.js -z' "node $node_command -z" \
  --command-name 'node -e 0' 'node -e 0' >/dev/null
cat node-times.md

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
echo "| \`node pageweld.js -z\` | $(peak_memory node "$node_command" -z) |"
echo "| \`node -e 0\` | $(peak_memory node -e 0) |"
