#!/usr/bin/env bash
# Runs a command with a fresh Wine prefix of its own, made under a short
# /tmp path and removed afterwards together with its wineserver. The prefix
# is 32-bit where the kernel runs 32-bit programs, 64-bit where it does not
# (see wine-arch.sh); WINE_TARGET tells the command which.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

workdir=$(mktemp -d /tmp/vw.XXXXXX)
export WINEPREFIX=$workdir/p WINEDEBUG=-all
# No offers to download Mono or Gecko while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINE_TARGET
WINE_TARGET=$("$here/wine-arch.sh")
if [[ $WINE_TARGET == i686 ]]; then
  export WINEARCH=win32
else
  # Debian's wine command prefers the 32-bit loader whenever it is
  # installed; here it cannot run, so wine means the 64-bit one.
  export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
  mkdir "$workdir/bin"
  for name in wine wine-stable; do
    printf '#!/bin/sh\nexec /usr/lib/wine/wine64 "$@"\n' >"$workdir/bin/$name"
    chmod +x "$workdir/bin/$name"
  done
  export PATH="$workdir/bin:$PATH"
fi

idle_pid=
cleanup() {
  [[ -n $idle_pid ]] && kill "$idle_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if ! wineboot --init >"$workdir/boot.log" 2>&1 || ! wineserver -w; then
  echo "error: the Wine prefix could not be made:" >&2
  cat "$workdir/boot.log" >&2
  exit 1
fi
# One wineserver for the whole run, so each program starts quickly. Wine's
# own services start with the first program and would inherit its output,
# which keeps whoever reads that output (ctest) waiting for them. So they
# are started here, on no output, by a program that stays until the end:
# cmd reading a pipe that nobody writes.
wineserver -p
mkfifo "$workdir/idle"
exec {idle}<>"$workdir/idle"
wine cmd.exe <"$workdir/idle" >/dev/null 2>&1 &
idle_pid=$!

"$@"
