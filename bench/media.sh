#!/usr/bin/env bash
# Opening a file in our filter-graph player beside ffprobe on the same file. Prints our open
# time and seek time, and our open time over ffprobe's wall time (medians of 5):
#   open_ms=T
#   seek_ms=T
#   open_ratio=R
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 MP3" >&2
  exit 2
fi
file=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONDREL_BENCH=ON >/dev/null
cmake --build "$build" --target media_bench >/dev/null

ours=$("$build/bin/media_bench" "$file")
echo "$ours"

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
probes=()
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  ffprobe -v error -show_entries format=duration -of csv=p=0 "$file" >/dev/null
  end=$(date +%s%N)
  probes+=($((end - start)))
done
open_ms=$(sed -n 's/^open_ms=//p' <<<"$ours")
awk -v ours="$open_ms" -v probe="$(median "${probes[@]}")" 'BEGIN { printf "open_ratio=%.3f\n", ours / (probe / 1e6) }'
