#!/usr/bin/env bash
# Sets Velmora up and runs it. Arguments pass through as its command line,
# for example `scripts/run.sh 0030` for 30 seconds a page.
#
# With a ~/Favorites folder Velmora runs on it. Without one it runs on the
# sample tree in examples/: the sample pages are served on 127.0.0.1 for
# this run, and Velmora gets a temporary HOME whose Favorites is a copy of
# examples/Favorites pointed at that server. Your own home is never touched
# (but for the desktop entry below, removed again); the server and the
# temporary HOME are gone when Velmora ends.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
"$here/deps.sh"
"$here/build.sh"
program="$root/build/src/app/velmora"

# KWin (KDE Plasma on Wayland) lets a program move the pointer and raise
# the browser only when an installed desktop entry names it by its path.
# For this build, a hidden entry of the user's own says so while it runs.
entry=""
if [[ -n "${WAYLAND_DISPLAY:-}" && ":${XDG_CURRENT_DESKTOP:-}:" == *:KDE:* && -n "${HOME:-}" ]]; then
  applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
  mkdir -p "$applications"
  entry="$applications/velmora-build-$(printf %s "$program" | md5sum | cut -c1-12).desktop"
  { sed "s#^Exec=.*#Exec=$program#" "$root/packaging/velmora.desktop.in"; echo "NoDisplay=true"; } >"$entry"
fi

workdir=""
server=""
# Runs under set -e: a step that fails (the server's exit status) must not
# skip the rest.
cleanup() {
  if [[ -n "$server" ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  [[ -n "$workdir" ]] && rm -rf "$workdir"
  [[ -n "$entry" ]] && rm -f "$entry"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [[ -n "${HOME:-}" && -d "$HOME/Favorites" ]]; then
  "$here/with-display.sh" "$program" "$@"
  exit
fi

workdir=$(mktemp -d /tmp/velmora-sample.XXXXXX)

# Port 0: the server takes a free port and says which.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$root/examples/pages" \
  >"$workdir/server.log" 2>&1 &
server=$!
port=""
for ((i = 0; i < 100; i++)); do
  port=$(sed -n 's/^Serving HTTP on .* port \([0-9][0-9]*\).*/\1/p' "$workdir/server.log")
  [[ -n "$port" ]] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$port" ]]; then
  echo "error: the sample page server did not start:" >&2
  cat "$workdir/server.log" >&2
  exit 1
fi

mkdir "$workdir/home"
cp -R "$root/examples/Favorites" "$workdir/home/Favorites"
find "$workdir/home/Favorites" -type f -name '*.url' \
  -exec sed -i "s#http://127\.0\.0\.1:[0-9]*/#http://127.0.0.1:$port/#" {} +
echo "No ~/Favorites folder: running on the sample pages at http://127.0.0.1:$port/"

# X clients look for their credentials in HOME unless told where they are.
if [[ -z "${XAUTHORITY:-}" && -n "${HOME:-}" ]]; then
  export XAUTHORITY="$HOME/.Xauthority"
fi
# The sample's HOME goes at the end, so a kept browser profile in it would
# only race the browser's last writes: the sample runs on a temporary one,
# which Velmora itself removes.
HOME="$workdir/home" VELMORA_BROWSER_PROFILE=${VELMORA_BROWSER_PROFILE:-temporary} \
  "$here/with-display.sh" "$program" "$@"
