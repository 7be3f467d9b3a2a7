#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: unit tests offscreen,
# integration tests on a private X display with a tray and real Chromium;
# then the same for the Windows build under Wine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/deps.sh"
"$here/build.sh"
cd "$here/../build"
"$here/with-display.sh" ctest --output-on-failure --parallel "$(nproc)" "$@"
# The Windows program, cross-built and run under Wine.
"$here/test-windows.sh"
