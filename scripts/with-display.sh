#!/usr/bin/env bash
# Runs a command on an X display with a window manager and a tray. Where no
# display answers, starts a private Xvfb, openbox and trayer first, and ends
# exactly those processes afterwards.
set -uo pipefail

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi

workdir=$(mktemp -d /tmp/velmora-display.XXXXXX)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Poll for a condition, up to a deadline in tenths of a second.
wait_for() {
  local tenths=$1; shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
started+=($!)
if ! wait_for 100 grep -qs . "$workdir/display"; then
  echo "error: Xvfb did not start:" >&2; cat "$workdir/xvfb.log" >&2; exit 1
fi
export DISPLAY=":$(head -n1 "$workdir/display")"

openbox --sm-disable >/dev/null 2>&1 &
started+=($!)
trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
  --transparent false --expand true >/dev/null 2>&1 &
started+=($!)
# trayer is ready once its window is mapped.
wait_for 100 sh -c 'xwininfo -root -tree 2>/dev/null | grep -q "\"trayer\""' ||
  echo "warning: no tray host appeared; running without one" >&2

"$@"
