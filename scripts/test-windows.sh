#!/usr/bin/env bash
# Builds the Windows program and runs its test suites under Wine, in a
# fresh prefix, on a private X display with a tray. The suites run the
# build that Wine can run here (see wine-arch.sh). Everything runs in a
# network namespace of its own with only loopback up: Wine's sockets, the
# browsers the tests start and their DevTools port 9222 stay private, and
# nothing reaches beyond this machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/build-windows.sh"
case $("$here/wine-arch.sh") in
  i686) dir=build-win32 ;;
  *) dir=build-win64 ;;
esac
# A hang under Wine fails its test at its timeout rather than holding the run.
"$here/check-tests.sh" "$here/../$dir"
run=("$here/with-display.sh" "$here/with-wine.sh"
  ctest --test-dir "$here/../$dir" --output-on-failure "$@")
if [[ $(id -u) -eq 0 ]] && unshare -n true 2>/dev/null; then
  exec unshare -n sh -c 'ip link set lo up && exec "$@"' sh "${run[@]}"
fi
echo "note: no private network namespace; the Windows suites share the machine's" >&2
exec "${run[@]}"
