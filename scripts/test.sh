#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: unit tests offscreen,
# integration tests on a private X display with a tray and real Chromium,
# the Windows build's suites under Wine, then the fuzz targets over their
# seed inputs. Arguments go to the Linux ctest run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/deps.sh"
"$here/build.sh"
(cd "$here/../build" && "$here/with-display.sh" ctest --output-on-failure --parallel "$(nproc)" "$@")
# The Windows program, cross-built, with its installer, under Wine.
"$here/test-windows.sh"
# The fuzz targets over their seeds, in a clang build of their own.
"$here/fuzz.sh"
