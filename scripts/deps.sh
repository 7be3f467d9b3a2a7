#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora
# need, when any of them is missing. Needs root (or sudo) only to install.
set -euo pipefail

# To build the program.
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-websockets-dev qt6-qpa-plugins
  libx11-dev  # the X11 backend
  libwayland-dev  # the Wayland backend: wayland-client and wayland-scanner
  wayland-protocols  # the Wayland backend: the idle-inhibit protocol
  plasma-wayland-protocols  # the Wayland backend: KWin's fake input and window management
  libxss-dev  # the X server's screen saver, held off while rotating
  libsystemd-dev  # the service manager's notifications and watchdog
  nlohmann-json3-dev
)
# To run it, and to test it.
packages+=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox trayer xdotool x11-utils
  dbus xfce4-panel  # a StatusNotifier tray host on its own session bus
  sway xwayland grim qt6-wayland x11-xserver-utils  # a headless wlroots desktop for tests
  swayidle  # that desktop's idle timer, which the screen-awake tests watch
  kwin-wayland  # headless KWin, KDE Plasma's compositor, for the desktop tests
  gnome-shell mutter  # headless GNOME Shell with Mutter's remote desktop, for the desktop tests
  gnome-session-bin  # that desktop's session manager, whose inhibitors the tests hold
  hardinfo  # the system-information program that About's System Info starts
  python3
  python3-dbus python3-gi  # a stand-in screen saver service on a test's session bus
  clang libclang-rt-14-dev llvm  # the fuzz targets: libFuzzer, sanitizers, readable traces
  clang-format clang-tidy  # the format and lint checks (scripts/check-format.sh, scripts/lint.sh)
  desktop-file-utils man-db dpkg-dev lintian  # the Debian package's checks
  systemd  # systemd-analyze, which checks the user unit the package ships
  playerctl  # an MPRIS remote that the remote's tests drive velmora with
)
# Debian calls the browser chromium, Ubuntu chromium-browser.
distribution=$(. /etc/os-release && echo "${ID:-} ${ID_LIKE:-}")
if [[ " $distribution " == *" ubuntu "* ]]; then
  packages+=(chromium-browser)
else
  packages+=(chromium)
fi
# The Windows build (deps.sh --windows): cross-compiled for 32-bit Windows
# (the release) and for 64-bit Windows, which Wine can run where the kernel
# runs no 32-bit code. Wine's i386 half upgrades the C library's packages,
# so the Linux build never depends on these.
if [[ "${1:-}" == "--windows" ]]; then
  packages+=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 googletest wine wine32:i386 wine64 nsis zip)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "error: these packages are missing and there is no sudo: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# One apt at a time on a machine where several builds may install at once.
lock=/tmp/velmora-apt.lock
# Wine's 32-bit half comes from the i386 archive.
if [[ "${1:-}" == "--windows" ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" flock "$lock" dpkg --add-architecture i386
fi
"${as_root[@]}" flock "$lock" apt-get update -qq
"${as_root[@]}" flock "$lock" apt-get install -y -qq "${missing[@]}" >/dev/null
