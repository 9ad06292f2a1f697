#!/usr/bin/env bash
# Speed of Sondrel's whole conversion in "BatchKaraoke" mode (lyrics, render and encode,
# "Standard" preset) beside fluidsynth rendering the same song with the same SoundFont followed by
# lame (--preset standard). Prints our wall time over theirs, medians of 3 runs each, and the MP3
# of our last run, kept, with its LRC file when the song has words. The song is the repository's
# benchmark song (tests/data/mozart_konigdernacht.mid) and the SoundFont the program folder's
# default (the machine's General MIDI SoundFont) unless they are named:
#   convert_ratio=R
#   mp3=PATH
#   lrc=PATH
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
song=${1:-$root/tests/data/mozart_konigdernacht.mid}
if [ $# -gt 2 ] || [ ! -f "$song" ] || { [ $# -eq 2 ] && [ ! -f "$2" ]; }; then
  echo "usage: $0 [MIDI [SF2]]   (SF2: the program folder's default SoundFont when left out)" >&2
  exit 2
fi
midi=$(realpath "$song")
build=$root/build/bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONDREL_BENCH=ON >/dev/null
cmake --build "$build" --target convert_bench program_folder >/dev/null
sf2=$(realpath "${2:-$build/bin/Chorium.sf2}")
bench=$build/bin/convert_bench
kept=$build/convert_$(basename "${midi%.*}").mp3
kept_lrc=${kept%.mp3}.lrc

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall time of one run in nanoseconds; a failing run ends the script with its messages.
run_ns() {
  local start end
  start=$(date +%s%N)
  if ! "$@" >/dev/null 2>"$work/stderr"; then
    cat "$work/stderr" >&2
    echo "failed: $*" >&2
    return 1
  fi
  end=$(date +%s%N)
  echo $((end - start))
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

reference() {
  fluidsynth -q -n -i -r 44100 -F "$work/fluid.wav" "$sf2" "$midi" &&
    lame --quiet --preset standard "$work/fluid.wav" "$work/lame.mp3"
}

ours=()
theirs=()
# The runs alternate so both meet the same machine load.
for i in 1 2 3; do
  ours+=("$(run_ns "$bench" "$midi" "$sf2" "$kept")")
  rm -f "$work/fluid.wav" "$work/lame.mp3"
  theirs+=("$(run_ns reference)")
done
awk -v ours="$(median "${ours[@]}")" -v theirs="$(median "${theirs[@]}")" \
  'BEGIN { printf "convert_ratio=%.3f\n", ours / theirs }'
echo "mp3=$kept"
if [ -s "$kept_lrc" ]; then echo "lrc=$kept_lrc"; fi
