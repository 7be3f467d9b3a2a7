#pragma once

// The idle inhibitors that desktops offer on the session bus, over QtDBus.
// Implements: the portal's org.freedesktop.portal.Inhibit (flag idle; GNOME
// and KDE where xdg-desktop-portal runs), released by closing its request;
// org.freedesktop.ScreenSaver (KDE, XFCE, MATE, Cinnamon) and
// org.gnome.SessionManager (flag idle), released with their cookie. Each
// asks only a service that is running on the bus already, never one the
// bus would have to start, and waits at most a few seconds for its answer.
// Does not: follow the portal request's Response (a backend that refuses
// the request still counts as taken); notice a service that goes away while
// held (what it held goes with it).

#include <QString>
#include <memory>
#include <vector>

#include "platform/support/idle_inhibitor.h"

namespace velmora::qt {

// The three in the order they are tried: portal, screen saver, GNOME
// session.
std::vector<std::unique_ptr<IdleInhibitor>> sessionBusIdleInhibitors();

}  // namespace velmora::qt
