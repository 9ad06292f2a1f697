#!/usr/bin/env bash
# Encoding speed of our encoder beside the lame command-line encoder on one WAV file, with the
# same settings: the STANDARD preset (lame --preset standard) and CBR at 128 kbit/s
# (lame -b 128 --cbr). Prints our wall time over lame's, medians of 3 runs each:
#   encode_ratio_standard=R
#   encode_ratio_cbr128=R
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 WAV" >&2
  exit 2
fi
wav=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONDREL_BENCH=ON >/dev/null
cmake --build "$build" --target encode_bench >/dev/null
bench=$build/bin/encode_bench

# Both encoders run on the same processor: on shared machines processors differ in speed.
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c "$(($(nproc) - 1))")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall time of one run in nanoseconds; a failing run ends the script with its messages.
run_ns() {
  local start end
  start=$(date +%s%N)
  if ! "${pin[@]}" "$@" >/dev/null 2>"$work/stderr"; then
    cat "$work/stderr" >&2
    echo "failed: $*" >&2
    return 1
  fi
  end=$(date +%s%N)
  echo $((end - start))
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# ratio NAME "OUR ARGUMENTS" "LAME ARGUMENTS": the runs alternate so both meet the same machine load.
ratio() {
  local name=$1 ours=() lame=() i
  read -r -a our_args <<<"$2"
  read -r -a lame_args <<<"$3"
  for i in 1 2 3; do
    ours+=("$(run_ns "$bench" "$wav" "$work/ours.mp3" "${our_args[@]}")")
    rm -f "$work/lame.mp3"
    lame+=("$(run_ns lame --quiet "${lame_args[@]}" "$wav" "$work/lame.mp3")")
  done
  awk -v ours="$(median "${ours[@]}")" -v lame="$(median "${lame[@]}")" -v name="$name" \
    'BEGIN { printf "encode_ratio_%s=%.3f\n", name, ours / lame }'
}

ratio standard "6" "--preset standard"
ratio cbr128 "0 128" "-b 128 --cbr"
