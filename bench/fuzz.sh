#!/usr/bin/env bash
# Runs one fuzz target for longer than the test run does, with a fresh random seed, keeping its
# corpus in build/fuzz/corpus/TARGET between runs. Usage: bench/fuzz.sh TARGET SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 TARGET SECONDS" >&2; exit 2; }
FUZZ_SEED=${FUZZ_SEED:-0} exec scripts/fuzz.sh "$2" "$1"
