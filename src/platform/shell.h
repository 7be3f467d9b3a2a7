#pragma once

// Seam: the desktop shell.
//
// Two services: the program's icon in the notification area (the tray),
// and the location of the user's Favorites folder.

#include <string>

#include "platform/common_controls.h"

namespace velmora {

// What the user did to the tray icon.
enum class TrayClick {
    // A click with the primary button.
    Click,
    // A double click with the primary button; the clicks around it may
    // arrive as well.
    DoubleClick,
    // A request for the icon's menu (on most desktops the secondary button).
    ContextRequest,
};

// Hears the tray icon's clicks, one at a time, on the user-interface thread,
// after the click's own handling is over: a handler may pop a menu up or
// hide the icon.
class TrayIconEvents {
public:
    virtual ~TrayIconEvents() = default;

    virtual void onTrayClick(TrayClick click) = 0;
};

// The program's one icon in the notification area. Every call returns false
// when the shell refused; callers are free to ignore it.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Where the icon's clicks go; set once, before the icon is shown.
    virtual void setEvents(TrayIconEvents* events) = 0;

    // Shows the icon with the picture `icon` and the tip `tip`. False when it
    // is shown already.
    virtual bool show(IconHandle icon, const std::string& tip) = 0;
    // Changes the picture and the tip of the icon shown. False when none is.
    virtual bool update(IconHandle icon, const std::string& tip) = 0;
    // Takes the icon away. False when none is shown.
    virtual bool hide() = 0;
};

// Where the user's Favorites folder is.
class FavoritesFolder {
public:
    virtual ~FavoritesFolder() = default;

    // The folder's full path; empty when the system knows no such folder.
    // Throws Failure when the lookup itself fails, for instance when the
    // path is too long for the system to hand out; its code() is what the
    // locator's box reports.
    virtual std::string favoritesPath() = 0;
};

}  // namespace velmora
