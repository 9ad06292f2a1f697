#!/usr/bin/env bash
# Builds one configuration into build/<name>: "release" (the program folder users run), "test"
# (tests, with AddressSanitizer and UndefinedBehaviorSanitizer, and the benchmark programs, so that
# every change that breaks one fails the build) or "fuzz" (the libFuzzer targets in build/fuzz/fuzz,
# built with clang, and only the libraries they need).
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
targets=()
case "$kind" in
  release) options=(-DCMAKE_BUILD_TYPE=Release) ;;
  test) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONDREL_SANITIZE=ON -DSONDREL_TESTS=ON -DSONDREL_BENCH=ON) ;;
  fuzz)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONDREL_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    targets=(--target fuzz_targets)
    ;;
  *) echo "usage: $0 [release|test|fuzz]" >&2; exit 2 ;;
esac

cmake -S . -B "build/$kind" -G Ninja "${options[@]}" >/dev/null
cmake --build "build/$kind" "${targets[@]}" -- -k 0
