#!/usr/bin/env bash
# Installs what is needed, runs every fuzz target briefly (clang build), then builds the sanitizer
# test build and runs every test headless. FUZZ_SECONDS sets each target's run (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# The fuzz runs go first so that the test runner's summary closes the output; a finding still
# fails the whole run after the tests.
fuzz_status=0
scripts/fuzz.sh "${FUZZ_SECONDS:-30}" || fuzz_status=$?

scripts/build.sh test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd build/test && ctest --output-on-failure -j "$(nproc)" --timeout 300)
exit "$fuzz_status"
