#!/usr/bin/env bash
# Configures and builds Velmora, its tests and its benchmarks in build/
# (the developer preset of CMakePresets.json), through ccache where it is
# installed.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=()
[[ -f build/CMakeCache.txt ]] || configure=(--preset developer)
if command -v ccache >/dev/null && ! grep -q '^CMAKE_CXX_COMPILER_LAUNCHER:' build/CMakeCache.txt 2>/dev/null; then
  [[ ${#configure[@]} -gt 0 ]] || configure=(-S . -B build)
  configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache)")
fi
[[ ${#configure[@]} -eq 0 ]] || cmake "${configure[@]}"
cmake --build build --parallel "$(nproc)"
