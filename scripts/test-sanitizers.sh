#!/usr/bin/env bash
# Builds the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (the sanitizer preset of CMakePresets.json, in build-asan/) and runs them.
# A leak, an overflow or undefined behaviour fails its test. Arguments go to
# ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=()
[[ -f build-asan/CMakeCache.txt ]] || configure=(--preset sanitizer)
if command -v ccache >/dev/null && ! grep -q '^CMAKE_CXX_COMPILER_LAUNCHER:' build-asan/CMakeCache.txt 2>/dev/null; then
  [[ ${#configure[@]} -gt 0 ]] || configure=(-S . -B build-asan)
  configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache)")
fi
[[ ${#configure[@]} -eq 0 ]] || cmake "${configure[@]}" >/dev/null
cmake --build --preset sanitizer --parallel "$(nproc)"
ctest --preset sanitizer --parallel "$(nproc)" "$@"
