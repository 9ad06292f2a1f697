#!/usr/bin/env bash
# Builds one configuration into build/<name>: "release" (the program folder users run) or
# "test" (tests, with AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
case "$kind" in
  release) options=(-DCMAKE_BUILD_TYPE=Release) ;;
  test) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONDREL_SANITIZE=ON -DSONDREL_TESTS=ON) ;;
  *) echo "usage: $0 [release|test]" >&2; exit 2 ;;
esac

cmake -S . -B "build/$kind" -G Ninja "${options[@]}" >/dev/null
cmake --build "build/$kind" -- -k 0
