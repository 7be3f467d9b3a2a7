#pragma once

// The ways to keep the screen awake that desktops offer on the session bus
// (their idle inhibitors), over QtDBus.
//   [x] the portal's org.freedesktop.portal.Inhibit (flag idle; GNOME and
//       KDE where xdg-desktop-portal runs), released by closing its request
//   [x] org.freedesktop.ScreenSaver (KDE, XFCE, MATE, Cinnamon) and
//       org.gnome.SessionManager (flag idle), released with their cookie
//   [x] ask only a service that already runs on the bus, never one the bus
//       would have to start, and wait at most a few seconds for its answer
//   [ ] follow the portal request's Response (a backend that refuses the
//       request still counts as taken)
//   [ ] notice a service that goes away while held (what it held goes too)

#include <QString>
#include <memory>
#include <vector>

#include "platform/support/screen_awake_way.h"

namespace velmora::dbus {

// The three in the order they are tried: portal, screen saver, GNOME
// session.
std::vector<std::unique_ptr<ScreenAwakeWay>> sessionBusScreenAwakeWays();

}  // namespace velmora::dbus
