#pragma once

// Seam: the monitor window and its events.
//
// The program's one main window: a fixed, narrow strip holding the progress
// bar, with the one-second timer and the tray menu. The core drives it
// through MonitorWindow and hears from it through MonitorWindowEvents; a
// backend turns its own widgets and event loop into these calls. Sizes and
// positions on the screen are in pixels.

#include <cstdint>
#include <string>

#include "platform/common_controls.h"

namespace velmora {

enum class WindowState { Normal = 0, Minimized = 1 };

// A size on the screen, in pixels.
struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// How finely a screen draws: its logical dots per inch across and down (96
// on a screen that is not scaled).
struct ScreenDensity {
    double across = 96;
    double down = 96;
};

// The entries of the tray pop-up menu, in the order they are shown.
enum class MenuEntry { Load, Restore, Pause, About, Exit };

// What happens to the monitor window, delivered one event at a time on the
// user-interface thread. Modal boxes and menus run nested event loops, so a
// handler may be entered again (a tick while a message box is open).
class MonitorWindowEvents {
public:
    virtual ~MonitorWindowEvents() = default;

    // The window was shown for the first time; told once.
    virtual void onOpened() = 0;
    // One tick of the window's one-second timer, while it is enabled.
    virtual void onTimer() = 0;
    // The window was minimized, by the program or by anyone else.
    virtual void onMinimized() = 0;
    // The window went back from minimized to normal, by anyone.
    virtual void onRestored() = 0;
    // A mouse button (any of them) was released over the progress bar.
    virtual void onProgressBarClicked() = 0;
    // An entry of the tray menu was chosen.
    virtual void onMenuClick(MenuEntry entry) = 0;
    // The window is being closed, by the program or by anyone else.
    virtual void onClosed() = 0;
};

class MonitorWindow {
public:
    virtual ~MonitorWindow() = default;

    // Where the window's events go; set once, before the first show.
    virtual void setEvents(MonitorWindowEvents* events) = 0;

    // Shows the window modeless; the first show creates it and tells
    // onOpened.
    virtual void show() = 0;
    // Repaints the window at once.
    virtual void refresh() = 0;
    virtual void hide() = 0;

    virtual WindowState windowState() const = 0;
    // Tells onMinimized or onRestored when the state changes.
    virtual void setWindowState(WindowState state) = 0;

    // Brings the window to the front of the desktop; the desktop may refuse.
    virtual void bringToFront() = 0;

    virtual void setCaption(const std::string& caption) = 0;

    // Outer size, frame and title bar included.
    virtual PixelSize outerSize() const = 0;
    // The density of the screen the window is on.
    virtual ScreenDensity screenDensity() const = 0;

    // The icon in the title bar and task button.
    virtual IconHandle icon() const = 0;
    virtual void setIcon(IconHandle icon) = 0;

    virtual ProgressBar& progressBar() = 0;
    virtual ImageList& iconList() = 0;

    // Starts or stops the one-second timer; starting a running timer does
    // not restart its second.
    virtual void setTimerEnabled(bool enabled) = 0;

    // Menu captions: "E&xit" marks its access key with the ampersand.
    virtual void setMenuCaption(MenuEntry entry, const std::string& caption) = 0;
    // Shows the tray menu at the pointer and returns when it closes.
    virtual void popupMenu() = 0;

    // Closes the window: onClosed runs, whatever asked for the close.
    virtual void unload() = 0;
};

}  // namespace velmora
