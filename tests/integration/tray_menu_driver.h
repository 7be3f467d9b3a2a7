#pragma once

#include "support/tray_probe.h"

namespace velmora::test {

class VelmoraSession;

// Works velmora's tray icon with the real pointer and keyboard.
class TrayMenuDriver {
public:
    explicit TrayMenuDriver(const VelmoraSession& session) : session_(session) {}

    // Clicks the docked icon; false when it did not dock in time.
    bool click(test_support::MouseButton button);
    // Right-clicks the icon and waits for the pop-up menu to be mapped.
    bool openMenu();
    // Opens the menu and chooses entry `position` (1 is the first) with the
    // arrow keys and Return, as a keyboard user would.
    bool choose(int position);

private:
    const VelmoraSession& session_;
    test_support::TrayProbe probe_;
};

// The entries' places in the tray menu.
inline constexpr int kLoadEntry = 1;
inline constexpr int kPauseEntry = 3;
inline constexpr int kExitEntry = 5;

}  // namespace velmora::test
