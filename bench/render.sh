#!/usr/bin/env bash
# Rendering speed, memory, length and loudness of our MIDI render beside FluidSynth's own fast
# render (fluidsynth -ni -F OUT -r 44100 SF2 MIDI) of the same song with the same SoundFont.
# Prints, medians of 3 runs each:
#   render_ratio=R              our wall time over FluidSynth's
#   length_s=OURS THEIRS        seconds of audio written
#   peak_mib=OURS THEIRS        peak resident memory
#   loudness_db=OURS THEIRS     RMS level over the whole file, as sox reports it
# FluidR3_GM.sf2 (Debian package fluid-soundfont-gm, 140 MB) is installed on first use when the
# SoundFont named is that file and it is missing.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 MIDI SF2" >&2
  exit 2
fi
if [ ! -f "$2" ] && [ "$(basename "$2")" = FluidR3_GM.sf2 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get install -y --no-install-recommends fluid-soundfont-gm >&2
fi
for file in "$1" "$2"; do
  if [ ! -f "$file" ]; then
    echo "no such file: $file" >&2
    exit 2
  fi
done
midi=$(realpath "$1")
sf2=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONDREL_BENCH=ON >/dev/null
cmake --build "$build" --target render_bench >/dev/null
bench=$build/bin/render_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "NANOSECONDS KIB" of one run: wall time and peak resident memory; a failing run ends the
# script with its messages.
run() {
  local start end
  start=$(date +%s%N)
  if ! /usr/bin/time -f %M -o "$work/kib" "$@" >/dev/null 2>"$work/stderr"; then
    cat "$work/stderr" >&2
    echo "failed: $*" >&2
    return 1
  fi
  end=$(date +%s%N)
  echo "$((end - start)) $(cat "$work/kib")"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

our_ns=() our_kib=() their_ns=() their_kib=()
# The runs alternate so both meet the same machine load.
for i in 1 2 3; do
  read -r ns kib < <(run "$bench" "$midi" "$sf2" "$work/ours.wav")
  our_ns+=("$ns") our_kib+=("$kib")
  read -r ns kib < <(run fluidsynth -ni -F "$work/theirs.wav" -r 44100 "$sf2" "$midi")
  their_ns+=("$ns") their_kib+=("$kib")
done

loudness() { sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'; }

awk -v ours="$(median "${our_ns[@]}")" -v theirs="$(median "${their_ns[@]}")" \
  'BEGIN { printf "render_ratio=%.3f\n", ours / theirs }'
echo "length_s=$(soxi -D "$work/ours.wav") $(soxi -D "$work/theirs.wav")"
awk -v ours="$(median "${our_kib[@]}")" -v theirs="$(median "${their_kib[@]}")" \
  'BEGIN { printf "peak_mib=%.1f %.1f\n", ours / 1024, theirs / 1024 }'
echo "loudness_db=$(loudness "$work/ours.wav") $(loudness "$work/theirs.wav")"
