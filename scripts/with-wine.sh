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
# own services start with the first program and inherit its output, which
# would keep whoever reads that output (ctest) waiting for them. So they
# are started here, on no output, by a program that stays until the end
# (cmd reading a pipe that nobody else writes), and the command runs only
# once they do: else its first program could win the race and start them.
wineserver -p
mkfifo "$workdir/idle"
exec {idle}<>"$workdir/idle"
wine cmd.exe <"$workdir/idle" >/dev/null 2>&1 &
idle_pid=$!
# cmd reads this once it has started, when Wine's start of the prefix is over.
printf 'echo ready>"Z:%s\\ready"\r\n' "${workdir//\//\\}" >&"$idle"

# Whether a program of this prefix runs under this Windows name: its first
# word is the program's Windows path.
wine_runs() {
  local proc program
  for proc in /proc/[0-9]*; do
    program=
    IFS= read -r -d '' program <"$proc/cmdline" 2>/dev/null
    [[ $program == *"\\$1" ]] || continue
    grep -qazx "WINEPREFIX=$WINEPREFIX" "$proc/environ" 2>/dev/null && return 0
  done
  return 1
}
deadline=$((SECONDS + ${VELMORA_WINE_START_SECONDS:-180}))
until [[ -e $workdir/ready ]] && wine_runs 'services.exe' && wine_runs 'explorer.exe'; do
  if ! kill -0 "$idle_pid" 2>/dev/null; then
    echo "error: Wine's first program ended before Wine's services ran" >&2
    exit 1
  fi
  if ((SECONDS >= deadline)); then
    echo "error: Wine's services did not start within ${VELMORA_WINE_START_SECONDS:-180} s" >&2
    exit 1
  fi
  sleep 0.2
done

"$@"
