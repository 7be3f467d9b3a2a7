/*
 * Each step builds on the one before: choosing an entry opens the menu, which clicks the icon,
 * which waits for it to dock; a failure at any step returns false.
 */
#include "integration/tray_menu_driver.h"

#include <chrono>

#include "integration/velmora_session.h"

namespace velmora::test {

namespace {
constexpr std::chrono::seconds kDockTimeout{60};
constexpr int kMenuSeconds = 20;
}  // namespace

bool TrayMenuDriver::click(test_support::MouseButton button) {
    const auto icon = probe_.waitForDockedIcon(session_.pid(), kDockTimeout);
    return icon.has_value() && probe_.click(*icon, button);
}

bool TrayMenuDriver::openMenu() {
    // Counted before the click, so the menu shows up as an increase.
    const int before = session_.visibleWindowCount();
    return click(test_support::MouseButton::Right) &&
           waitFor([&] { return session_.visibleWindowCount() > before; }, kMenuSeconds);
}

bool TrayMenuDriver::choose(int position) {
    if (!openMenu()) {
        return false;
    }
    QStringList keys;
    // Entry 3 takes three Downs, then Return.
    for (int step = 0; step < position; ++step) {
        keys << "Down";
    }
    return pressKeys(keys << "Return");
}

}  // namespace velmora::test
