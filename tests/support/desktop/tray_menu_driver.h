#pragma once

#include <QString>

#include "support/tray_probe.h"

namespace velmora::test {

class VelmoraSession;

// Works velmora's tray icon and its pop-up menu with the real pointer.
class TrayMenuDriver {
public:
    explicit TrayMenuDriver(const VelmoraSession& session) : session_(session) {}

    // Clicks the docked icon; false when it did not dock in time.
    bool click(test_support::MouseButton button);
    // Right-clicks the icon and waits for the pop-up menu to be mapped; the
    // menu's X window id, or empty.
    QString openMenu();
    // Opens the menu and clicks entry `position` (1 is the first), taking
    // the menu's height as its five entries of equal height.
    bool choose(int position);

private:
    const VelmoraSession& session_;
    test_support::TrayProbe probe_;
};

// The entries' places in the tray menu.
inline constexpr int kPauseEntry = 3;
inline constexpr int kAboutEntry = 4;
inline constexpr int kExitEntry = 5;
inline constexpr int kMenuEntries = 5;

}  // namespace velmora::test
