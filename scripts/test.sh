#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: the format and lint
# checks, unit tests offscreen, integration tests on a private X display
# with a tray and real Chromium, the unit tests again under the sanitizers,
# the Windows build's suites under Wine, then the fuzz targets over their
# seed inputs. Arguments go to the Linux ctest run.
#
# A failing check does not stop the tests: every lane runs, and the run
# fails at the end, naming what failed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/deps.sh"

failed=()
lane() {
  local name=$1
  shift
  echo "== $name"
  "$@" || failed+=("$name")
}

lane format "$here/check-format.sh"
"$here/build.sh"
lane lint "$here/lint.sh"
lane test-list "$here/check-tests.sh"
linux_tests() {
  (cd "$here/../build" && "$here/with-display.sh" ctest --output-on-failure --parallel "$(nproc)" "$@")
}
lane tests linux_tests "$@"
# The unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
lane sanitizers "$here/test-sanitizers.sh"
# The Windows program, cross-built, with its installer, under Wine.
lane windows "$here/test-windows.sh"
# The fuzz targets over their seeds, in a clang build of their own.
lane fuzz "$here/fuzz.sh"

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "error: failed: ${failed[*]}" >&2
  exit 1
fi
echo "test.sh: every lane passed"
