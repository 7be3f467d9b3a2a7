#pragma once

// Whether the desktop's tray is a StatusNotifier host (the D-Bus trays of
// KDE, GNOME with AppIndicator, XFCE, swaybar, waybar) rather than an
// XEmbed tray. Qt asks the same question once, when the first tray icon is
// made, to pick its D-Bus icon over the X11 one.
// Implements:
//   [x] the session bus's org.kde.StatusNotifierWatcher, asked for
//       IsStatusNotifierHostRegistered
//   [ ] wait for a host to appear: without a session bus or a watcher the
//       answer is no

namespace velmora::dbus {

bool statusNotifierHostPresent();

}  // namespace velmora::dbus
