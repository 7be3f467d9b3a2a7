#!/usr/bin/env bash
# Runs a command on an X display with a window manager and a tray. Where no
# display answers, starts a private Xvfb and openbox and a tray host first,
# and ends exactly those processes afterwards.
#
#   with-display.sh [--desktop xembed|xfce|sway|sway-xwayland|kwin|gnome] command...
#
# xembed (the default): trayer, an XEmbed tray.
# xfce: xfce4-panel holding only its notification area, a StatusNotifier
#   host, on a D-Bus session bus of its own (the command gets it too).
# sway, sway-xwayland: headless sway with swaybar (a StatusNotifier host)
#   and Xwayland instead of Xvfb and openbox, run as an unprivileged user
#   (sway refuses root); the command runs as a native Wayland client, or
#   as an X client on Xwayland. SWAYSOCK lets it ask sway how things are.
# kwin: headless KWin (kwin_wayland --virtual, no Xwayland) as our own
#   user, with no panel and so no tray; the command runs as a native Wayland
#   client. KWin offers its fake input and window management to programs
#   whose desktop entry names them: for each absolute path in
#   VELMORA_KWIN_PROGRAMS (separated by colons) KWin finds Velmora's entry
#   (packaging/velmora.desktop.in) with that path in Exec=. KWIN_LOG names
#   the compositor's log, where the scripts the command loads print.
# gnome: headless GNOME Shell (gnome-shell --headless --wayland --no-x11)
#   as our own user, on a private system bus of its own, with settings in
#   memory, Velmora's GNOME Shell extensions and the tests' probe
#   (tests/desktops/gnome-shell) installed but off, and gnome-session's
#   session manager for its inhibitors; the
#   command runs as a native Wayland client. GNOME Shell starts in the
#   overview.
set -uo pipefail

desktop=xembed
if [[ "${1:-}" == --desktop ]]; then
  desktop=${2:-}
  shift 2
fi
case "$desktop" in
  xembed | xfce | sway | sway-xwayland | kwin | gnome) ;;
  *) echo "error: unknown desktop '$desktop' (xembed, xfce, sway, sway-xwayland, kwin, gnome)" >&2
     exit 2 ;;
esac

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && $desktop != sway* && $desktop != kwin &&
  $desktop != gnome ]] &&
  xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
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

start_x_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
  started+=($!)
  if ! wait_for 100 grep -qs . "$workdir/display"; then
    echo "error: Xvfb did not start:" >&2; cat "$workdir/xvfb.log" >&2; exit 1
  fi
  export DISPLAY=":$(head -n1 "$workdir/display")"

  openbox --sm-disable >/dev/null 2>&1 &
  started+=($!)
}

start_trayer() {
  # trayer now and then dies in a long run of icons that come and go; it is
  # started again, so that one crash fails no later test. A test that wants
  # the tray gone for good creates the file VELMORA_TRAY_STOP names first.
  export VELMORA_TRAY_STOP="$workdir/tray-stop"
  (
    tray=
    trap '[[ -n $tray ]] && kill "$tray" 2>/dev/null; exit 0' TERM
    while [[ ! -e $VELMORA_TRAY_STOP ]]; do
      trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        --transparent false --expand true >/dev/null 2>&1 &
      tray=$!
      wait "$tray"
      sleep 0.5
    done
  ) &
  started+=($!)
  # trayer is ready once its window is mapped.
  wait_for 100 sh -c 'xwininfo -root -tree 2>/dev/null | grep -q "\"trayer\""'
}

# A StatusNotifier host is ready once it has registered with the watcher.
wait_for_status_notifier_host() {
  wait_for 150 sh -c 'dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher \
    /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierWatcher string:IsStatusNotifierHostRegistered 2>/dev/null |
    grep -q "boolean true"'
}

# A session bus for the desktop and the command. Its socket is in the file
# system, not an abstract one, so that tests in a network namespace of
# their own still reach it, and anyone may connect: sway runs as a user of
# its own.
start_shared_bus() {
  local bus_dir="$workdir/bus-socket"
  mkdir -m 755 "$bus_dir"
  dbus-daemon --config-file="$here/../tests/desktops/session-bus.conf" --nofork \
    --address="unix:dir=$bus_dir" --print-address=3 3>"$workdir/bus" >/dev/null 2>&1 &
  started+=($!)
  wait_for 100 grep -qs . "$workdir/bus" || return 1
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$workdir/bus")
}

start_xfce_panel() {
  # The panel's settings come from xfconfd, which the bus starts with the
  # bus's own environment: the ready configuration must be in place first.
  export XDG_CONFIG_HOME="$workdir/config"
  local channels="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
  mkdir -p "$channels"
  cp "$here/../tests/desktops/xfce4-panel.xml" "$channels/"
  start_shared_bus || return 1
  xfce4-panel --disable-wm-check >/dev/null 2>&1 &
  started+=($!)
  wait_for_status_notifier_host
}

# The compositor's user: an unprivileged one of its own when we are root
# (sway refuses root), in desk_user and as_user, and its runtime folder.
prepare_desk_user() {
  desk_user=velmora-desk as_user=()
  if [[ $(id -u) -eq 0 ]]; then
    id "$desk_user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        "$desk_user"
    as_user=(setpriv --reuid="$desk_user" --regid="$desk_user" --init-groups)
  else
    desk_user=$(id -un)
  fi
  chmod 755 "$workdir"
  runtime="$workdir/desk-runtime"
  mkdir -m 700 "$runtime" && chown "$desk_user:" "$runtime"
}

# The command's own runtime folder: the compositor's is not its own.
own_runtime_folder() {
  export XDG_RUNTIME_DIR="$workdir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

start_sway() {
  prepare_desk_user
  start_shared_bus || return 1
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$here/../tests/desktops/sway.config" >"$workdir/sway.log" 2>&1 &
  started+=($!)
  if ! wait_for 150 test -s "$runtime/displays"; then
    echo "error: sway did not start:" >&2; tail -n 20 "$workdir/sway.log" >&2; exit 1
  fi
  local wayland x11
  read -r wayland x11 <"$runtime/displays"
  export WAYLAND_DISPLAY="$runtime/$wayland" DISPLAY="$x11" XDG_SESSION_TYPE=wayland
  export SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
  own_runtime_folder
  if [[ $desktop == sway ]]; then
    export QT_QPA_PLATFORM=wayland
  else
    export QT_QPA_PLATFORM=xcb
  fi
  wait_for_status_notifier_host
}

# Velmora's desktop entry for each program KWin is to trust.
write_kwin_entries() {
  local applications=$1 program n=0
  mkdir -p "$applications"
  IFS=: read -ra programs <<<"${VELMORA_KWIN_PROGRAMS:-}"
  for program in "${programs[@]}"; do
    n=$((n + 1))
    sed "s#^Exec=.*#Exec=$program#" "$here/../packaging/velmora.desktop.in" \
      >"$applications/velmora-test-$n.desktop"
  done
}

start_kwin() {
  # KWin runs as our own user, root too: it reads which program a client
  # is from /proc, which another user may not.
  chmod 755 "$workdir"
  local runtime="$workdir/desk-runtime"
  mkdir -m 700 "$runtime"
  start_shared_bus || return 1
  local data="$workdir/kwin-data"
  write_kwin_entries "$data/applications"
  # The installed binary carries a file capability that a container's
  # bounding set may refuse; a copy carries none.
  cp /usr/bin/kwin_wayland "$workdir/kwin_wayland"
  export KWIN_LOG="$workdir/kwin.log"
  env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    XDG_DATA_DIRS="$data:/usr/share" XDG_CONFIG_HOME="$runtime/config" \
    XDG_CACHE_HOME="$runtime/cache" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    KWIN_COMPOSE=Q QT_LOGGING_RULES="kwin_scripting=true;js=true" \
    "$workdir/kwin_wayland" --virtual --width 1280 --height 1024 --socket wayland-velmora \
    >"$KWIN_LOG" 2>&1 &
  started+=($!)
  if ! wait_for 150 test -S "$runtime/wayland-velmora"; then
    echo "error: KWin did not start:" >&2; tail -n 20 "$KWIN_LOG" >&2; exit 1
  fi
  export WAYLAND_DISPLAY="$runtime/wayland-velmora" XDG_SESSION_TYPE=wayland
  export QT_QPA_PLATFORM=wayland XDG_CURRENT_DESKTOP=KDE
  unset DISPLAY
  own_runtime_folder
  # Ready once it answers on the bus.
  wait_for 100 sh -c 'dbus-send --session --print-reply --dest=org.kde.KWin /KWin \
    org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1'
}

start_gnome_shell() {
  chmod 755 "$workdir"
  local runtime="$workdir/desk-runtime" data="$workdir/gnome-data"
  mkdir -m 700 "$runtime"
  mkdir -p "$data/gnome-shell/extensions"
  cp -R "$here/../packaging/gnome-shell/." "$here/../tests/desktops/gnome-shell/." \
    "$data/gnome-shell/extensions/"
  start_shared_bus || return 1
  # The shell asks the system bus for logins, accounts and power: a bus of
  # its own answers that nothing is there.
  dbus-daemon --config-file="$here/../tests/desktops/session-bus.conf" --nofork \
    --address="unix:path=$workdir/system-bus" --print-address=3 3>"$workdir/system-bus.address" \
    >/dev/null 2>&1 &
  started+=($!)
  wait_for 100 grep -qs . "$workdir/system-bus.address" || return 1
  export GNOME_SHELL_LOG="$workdir/gnome-shell.log"
  env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$runtime/config" XDG_CACHE_HOME="$runtime/cache" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    DBUS_SYSTEM_BUS_ADDRESS="$(head -n1 "$workdir/system-bus.address")" \
    GSETTINGS_BACKEND=memory XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland \
    gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
    --wayland-display wayland-velmora >"$GNOME_SHELL_LOG" 2>&1 &
  started+=($!)
  # Ready once the shell says it has started and its extensions answer.
  if ! wait_for 200 sh -c "grep -qs 'GNOME Shell started' '$GNOME_SHELL_LOG' &&
      dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell \\
        org.gnome.Shell.Extensions.ListExtensions >/dev/null 2>&1"; then
    echo "error: GNOME Shell did not start:" >&2; tail -n 20 "$GNOME_SHELL_LOG" >&2; exit 1
  fi
  # The session manager with its inhibitors, for a session of no components.
  mkdir -p "$workdir/autostart"
  env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    XDG_DATA_DIRS="$here/../tests/desktops:/usr/share" XDG_CONFIG_HOME="$runtime/config" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    DBUS_SYSTEM_BUS_ADDRESS="$(head -n1 "$workdir/system-bus.address")" \
    GSETTINGS_BACKEND=memory XDG_CURRENT_DESKTOP=GNOME \
    /usr/libexec/gnome-session-binary --builtin --session=velmora-test -a "$workdir/autostart" \
    >"$workdir/gnome-session.log" 2>&1 &
  started+=($!)
  wait_for 100 sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.ListNames 2>/dev/null |
    grep -q "org.gnome.SessionManager"'
  export WAYLAND_DISPLAY="$runtime/wayland-velmora" XDG_SESSION_TYPE=wayland
  export QT_QPA_PLATFORM=wayland XDG_CURRENT_DESKTOP=GNOME
  unset DISPLAY
  own_runtime_folder
}

case "$desktop" in
  xembed) start_x_display && start_trayer ;;
  xfce) start_x_display && start_xfce_panel ;;
  sway | sway-xwayland) start_sway ;;
  kwin) start_kwin ;;
  gnome) start_gnome_shell ;;
esac || echo "warning: no tray host appeared; running without one" >&2

"$@"
