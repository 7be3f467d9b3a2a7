#!/usr/bin/env bash
# Builds the Debian package, checks its contents and relations, and, when
# running as root, installs it, runs the installed program and removes it.
set -euo pipefail
build_dir=$1
source_dir=$2
# The version of project() in the top CMakeLists.txt.
project_version=$3

work=$(mktemp -d /tmp/velmora-package.XXXXXX)
installed=no
cleanup() {
  [[ $installed == yes ]] && dpkg -r velmora >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build_dir" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/velmora_*.deb)

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/velmora \
            ./usr/share/applications/velmora.desktop \
            ./usr/lib/systemd/user/velmora.service \
            ./usr/share/man/man1/velmora.1.gz \
            ./usr/share/icons/hicolor/16x16/apps/velmora.png \
            ./usr/share/icons/hicolor/32x32/apps/velmora.png \
            ./usr/share/icons/hicolor/48x48/apps/velmora.png \
            ./usr/share/icons/hicolor/scalable/apps/velmora.svg \
            ./usr/share/doc/velmora/copyright \
            ./usr/share/doc/velmora/changelog.gz; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done

# The package is this version, and the changelog's latest entry is it.
package_version=$(dpkg-deb -f "$deb" Version)
[[ $package_version == "$project_version" ]] || fail "the package is version $package_version, not $project_version"
latest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/velmora/changelog.gz | gzip -dc | sed -n 1p)
[[ $latest == "velmora ($package_version) "* ]] || fail "the changelog's latest entry is not $package_version: $latest"

# What a distribution's packager checks first. Errors fail the test;
# warnings are shown.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps.sh installs it)"
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
grep -v "^running with root privileges" "$work/lintian.log" >"$work/lintian.tags" || true
if [[ -s $work/lintian.tags ]]; then
  echo "lintian:"
  cat "$work/lintian.tags"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6websockets6 qt6-qpa-plugins libx11-6 \
               libxss1 libsystemd0; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[[ $(dpkg-deb -f "$deb" Recommends) == *chromium* ]] || fail "chromium is not recommended"

# The entry names the installed program by its path, as KWin wants, and the
# interfaces KWin is to offer it.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/velmora.desktop >"$work/velmora.desktop"
desktop-file-validate "$work/velmora.desktop" || fail "desktop entry"
grep -qx 'Exec=/usr/bin/velmora' "$work/velmora.desktop" || fail "Exec= is not /usr/bin/velmora"
grep -qx 'X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input,org_kde_plasma_window_management' \
  "$work/velmora.desktop" || fail "the entry names no KWin interfaces"
man_warnings=$(man --warnings -l "$build_dir/packaging/velmora.1" 2>&1 >/dev/null)
[[ -z $man_warnings ]] || fail "manual page warnings: $man_warnings"

# Checks a user unit as the user's own service manager would load it. The
# manager wants a runtime folder of its own; a temporary one does.
verify_user_unit() {
  mkdir -p -m 0700 "$work/runtime"
  XDG_RUNTIME_DIR="$work/runtime" systemd-analyze --user verify "$@" >"$work/verify.log" 2>&1 ||
    { cat "$work/verify.log" >&2; fail "systemd-analyze verify $*"; }
}
has_systemd_analyze=no
command -v systemd-analyze >/dev/null && has_systemd_analyze=yes
unit=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/systemd/user/velmora.service)
grep -qx 'Restart=on-failure' <<<"$unit" || fail "the unit does not restart on failure"
grep -qx 'PartOf=graphical-session.target' <<<"$unit" || fail "the unit is not part of the graphical session"
# The program says when it is up and pings from its event loop; one that
# froze is ended and started again.
grep -qx 'Type=notify' <<<"$unit" || fail "the unit does not wait for the program's notification"
grep -qx 'WatchdogSec=30s' <<<"$unit" || fail "the unit has no 30 s watchdog"
if [[ $has_systemd_analyze == yes ]]; then
  # Before installing: the unit as packaged, but for the program, which is
  # the one just built, and the manual page, which is not installed yet.
  mkdir -p "$work/unit"
  sed "s|^ExecStart=velmora |ExecStart=$build_dir/src/app/velmora |" <<<"$unit" >"$work/unit/velmora.service"
  verify_user_unit --man=no "$work/unit/velmora.service"
  # A setting systemd cannot read (a misspelt Type=, say) is only warned
  # about, and the unit would run without it.
  [[ ! -s $work/verify.log ]] || { cat "$work/verify.log" >&2; fail "systemd-analyze warns about the unit"; }
  echo "unit verified"
else
  echo "no systemd-analyze: unit not verified"
fi

if [[ $(id -u) -eq 0 ]]; then
  dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
  installed=yes
  version=$(/usr/bin/velmora --version)
  [[ $version == "Velmora $project_version" ]] || fail "installed velmora --version said: $version"
  if [[ $has_systemd_analyze == yes ]]; then
    verify_user_unit /usr/lib/systemd/user/velmora.service
    echo "installed unit verified"
  fi
  echo "installed and ran: $version"
else
  echo "not root: package built and checked, not installed"
fi
echo "package test passed"
