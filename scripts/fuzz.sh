#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one: first over its seeds (made by
# tests/fuzz/make_seeds.py, the real MIDI files in tests/data, or in the folder SONDREL_TESTDATA
# names, and the inputs of past findings under tests/fuzz/regressions/<target>), then on new inputs
# until SECONDS (default 30) have passed.
# Usage: scripts/fuzz.sh [SECONDS [TARGET...]]. A finding is saved in build/fuzz/findings and
# fails the run; copy it into tests/fuzz/regressions/<target> with the fix.
# FUZZ_SEED fixes libFuzzer's random seed (default 1, so that a run can be repeated).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
scripts/build.sh fuzz

binaries=build/fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$binaries"/*_fuzz; do targets+=("$(basename "$binary")"); done
fi

seeds=build/fuzz/seeds
rm -rf "$seeds"
python3 tests/fuzz/make_seeds.py "$seeds" "${SONDREL_TESTDATA:-tests/data}"
mkdir -p build/fuzz/findings

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The readers that take a path get their input through a scratch file: keep it in memory.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

failed=()
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  inputs=("$corpus" "$seeds/$target")
  [ -d "tests/fuzz/regressions/$target" ] && inputs+=("tests/fuzz/regressions/$target")
  echo "== $target: $seconds s"
  if ! "$binaries/$target" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" "${inputs[@]}" \
      >"build/fuzz/$target.log" 2>&1; then
    tail -n 60 "build/fuzz/$target.log"
    failed+=("$target")
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|cov: ' "build/fuzz/$target.log" | tail -n 3 || true
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that found a fault: ${failed[*]}" >&2
  exit 1
fi
