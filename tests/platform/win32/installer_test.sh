#!/usr/bin/env bash
# The installer under Wine: a silent install puts velmora.exe and the
# uninstaller in Program Files and the Start-menu entry in place, and no
# start at login (that option is off by default); a silent
# uninstall removes them all again.
#   installer_test.sh SETUP.EXE
set -euo pipefail
setup=$1
drive_c="$WINEPREFIX/drive_c"

# Polls for a condition, up to a deadline in tenths of a second.
wait_for() {
  local tenths=$1; shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
fail() { echo "FAIL: $*" >&2; exit 1; }

installed_folder() {
  local folder
  for folder in "$drive_c/Program Files/Velmora" "$drive_c/Program Files (x86)/Velmora"; do
    [[ -d $folder ]] && { echo "$folder"; return 0; }
  done
  return 1
}
start_menu_entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora/Velmora.lnk"
run_value() { wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Velmora >/dev/null 2>&1; }

wine "$setup" /S
folder=$(installed_folder) || fail "no Velmora folder in Program Files"
[[ -f $folder/velmora.exe ]] || fail "velmora.exe not installed"
[[ -f $folder/uninstall.exe ]] || fail "no uninstaller"
[[ -f $start_menu_entry ]] || fail "no Start-menu entry"
run_value && fail "started at login although the option was left off"
size=$(du -sk "$folder" | cut -f1)
echo "installed: $folder ($size KiB)"

# The uninstaller copies itself away and returns at once; poll for its work.
wine "$folder/uninstall.exe" /S
gone() { [[ ! -e $folder && ! -e $start_menu_entry ]]; }
wait_for 300 gone || fail "the uninstaller left files behind"
echo "uninstalled"
