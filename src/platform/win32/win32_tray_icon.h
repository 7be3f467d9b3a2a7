#pragma once

// Win32 backend of TrayIcon: Shell_NotifyIconA.
// Implements:
//   [x] show, update and hide of the program's one icon (identifier 1 of
//       the monitor window) as the shell's add, modify and delete, with the
//       shell's first ANSI record, 88 bytes in a 32-bit build (a 64-bit build widens the window and
//       icon handles as the shell's 64-bit layout of the same record does); message, icon and tip
//       valid in every call; the tip with its NUL, the rest of its 64 bytes blanks
//   [x] clicks from the monitor window's mouse-move message (512), which
//       the shell sends with the action's mouse message in the low word of
//       lParam: a left release (514) is a click, a left double click (515)
//       a double click, a right release (517) a context request; anything
//       else, the pointer over the window itself included, is nothing
//   [ ] hand the menu to the shell: the core pops its own on a context
//       request
//   [ ] re-add the icon when the notification area is re-created
//   [ ] report middle clicks, or show balloon messages

#include <windows.h>

#include <optional>
#include <string>

#include "platform/shell.h"

namespace velmora::win32 {

class Win32MonitorWindow;

// What the mouse message in the low word of a tray callback's lParam asks for.
std::optional<TrayClick> trayClickOf(LPARAM lParam);

class Win32TrayIcon : public TrayIcon {
public:
    // The icon belongs to `window`, which hands it its mouse moves.
    explicit Win32TrayIcon(Win32MonitorWindow& window);

    void setEvents(TrayIconEvents* events) override { events_ = events; }
    bool show(IconHandle icon, const std::string& tip) override;
    bool update(IconHandle icon, const std::string& tip) override;
    bool hide() override;

private:
    bool send(DWORD message);
    void mouseMoved(LPARAM lParam);

    HWND window_;
    TrayIconEvents* events_ = nullptr;
    IconHandle icon_ = 0;
    std::string tip_;
};

}  // namespace velmora::win32
