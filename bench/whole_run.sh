#!/usr/bin/env bash
# Usage: bench/whole_run.sh [RUNS]
# Times whole runs of the tool as a user waits for them: `pageweld -z` of the
# static Linux x86-64 build against `cp` of the image that run makes, paired
# in one hyperfine run, with the release (shared runtime) build beside them;
# then, in paired rounds on one core (bench/paired.js), the Node.js command
# `node pageweld.js -z` and its usage run beside `node -e 0`, Node.js's own
# start, and `node floor.js`, the same job in plain JavaScript
# (bench/floor.js), each against those two;
# then the peak memory of each, the median of RUNS runs. Needs the
# linux-x86_64, release and wasm builds (cmake --build --preset
# linux-x86_64, --preset release, --preset wasm); STATIC, RELEASE and
# NODE_COMMAND name other builds. Prints Markdown tables of the times and
# one of the peak memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
static=$(realpath "${STATIC:-$root/build/linux-x86_64/pageweld}")
release=$(realpath "${RELEASE:-$root/build/release/pageweld}")
node_command=$(realpath "${NODE_COMMAND:-$root/build/wasm/pageweld.js}")
runs=${1:-200}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# Dump files of the smallest size the tool takes, with arbitrary content.
head -c 16458 /dev/urandom >D84SE1.8xp
head -c 16458 /dev/urandom >D84SE2.8xp
"$static" -z >/dev/null
mv xz.rom finished.rom

hyperfine --shell=none --warmup 20 --runs "$runs" --style basic \
  --export-markdown times.md \
  --command-name 'pageweld -z (static)' "$static -z" \
  --command-name 'cp of its image' 'cp finished.rom copy.rom' \
  --command-name 'pageweld -z (release)' "$release -z" >/dev/null
cat times.md
echo
# The Node.js command, its usage run (start-up and the runtime, without the
# image's writing and the dumps' reading), the floor and Node.js's own
# start, in paired rounds on one core, so that the file work of the command
# and of the floor can be told from their start.
core=$(( $(nproc) - 1 ))
taskset -c "$core" node "$root/bench/paired.js" "$runs" \
  "node -e 0=node -e 0" \
  "node floor.js=node $root/bench/floor.js" \
  "node pageweld.js -z=node $node_command -z" \
  "node pageweld.js (usage)=node $node_command"

# Peak resident memory in KiB, the median of `runs` runs of the command.
peak_memory() {
  for _ in $(seq "$runs"); do
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
echo
echo '| Command | Peak memory (KiB) |'
echo '|:---|---:|'
echo "| \`pageweld -z (static)\` | $(peak_memory "$static" -z) |"
echo "| \`cp of its image\` | $(peak_memory cp finished.rom copy.rom) |"
echo "| \`pageweld -z (release)\` | $(peak_memory "$release" -z) |"
echo "| \`node pageweld.js -z\` | $(peak_memory node "$node_command" -z) |"
echo "| \`node floor.js\` | $(peak_memory node "$root/bench/floor.js") |"
echo "| \`node -e 0\` | $(peak_memory node -e 0) |"
