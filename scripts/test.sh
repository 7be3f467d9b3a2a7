#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: unit tests offscreen,
# integration tests on a private X display with a tray and real Chromium,
# then the fuzz targets over their seed inputs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/deps.sh"
"$here/build.sh"
cd "$here/../build"
"$here/with-display.sh" ctest --output-on-failure --parallel "$(nproc)" "$@"
# The fuzz targets over their seeds, in a clang build of their own.
"$here/fuzz.sh"
