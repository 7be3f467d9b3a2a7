#!/usr/bin/env bash
# Sets Velmora up and runs it. Arguments pass through as its command line,
# for example `scripts/run.sh 0030` for 30 seconds a page.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/deps.sh"
"$here/build.sh"
exec "$here/with-display.sh" "$here/../build/src/platform/qt/velmora" "$@"
