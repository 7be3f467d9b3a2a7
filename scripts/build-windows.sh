#!/usr/bin/env bash
# Cross-builds the Windows program, its tests and its installer with
# MinGW-w64: the 32-bit release build in build-win32/ and, where Wine can
# run only 64-bit programs (a kernel without 32-bit support), the 64-bit
# build in build-win64/ that the tests then run.
#   build-windows.sh [i686|x86_64]...   (default: what this machine needs)
set -euo pipefail
cd "$(dirname "$0")/.."
here=scripts
"$here/deps.sh" --windows

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(i686)
  [[ $("$here/wine-arch.sh") == x86_64 ]] && targets+=(x86_64)
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# The release script: the installer and the zip are wanted.
options=(-DCMAKE_BUILD_TYPE=Release -DVELMORA_WINDOWS_PACKAGES=ON)
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache)")
runnable=$("$here/wine-arch.sh")
for target in "${targets[@]}"; do
  case "$target" in
    i686) dir=build-win32 ;;
    x86_64) dir=build-win64 ;;
    *) echo "error: unknown target $target (i686 or x86_64)" >&2; exit 2 ;;
  esac
  [[ -f $dir/CMakeCache.txt ]] ||
    cmake -S . -B "$dir" "${generator[@]}" "${options[@]}" \
      -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-w64-$target.cmake"
  # Tests that Wine cannot run here are not built.
  only=()
  [[ $target == "$runnable" ]] || only=(--target velmora windows_packages)
  cmake --build "$dir" --parallel "$(nproc)" "${only[@]}"
done
