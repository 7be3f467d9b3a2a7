#!/usr/bin/env bash
# Configures and builds Velmora, its tests and its benchmarks in build/,
# through ccache where it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=()
if [[ ! -f build/CMakeCache.txt ]]; then
  command -v ninja >/dev/null && configure=(-G Ninja)
  configure+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_BENCH=ON)
fi
if command -v ccache >/dev/null && ! grep -q '^CMAKE_CXX_COMPILER_LAUNCHER:' build/CMakeCache.txt 2>/dev/null; then
  configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache)")
fi
[[ ${#configure[@]} -eq 0 ]] || cmake -S . -B build "${configure[@]}"
cmake --build build --parallel "$(nproc)"
