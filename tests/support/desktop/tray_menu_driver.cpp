#include "support/desktop/tray_menu_driver.h"

#include <QRegularExpression>
#include <chrono>

#include "support/desktop/velmora_session.h"

namespace velmora::test {

namespace {

constexpr std::chrono::seconds kDockTimeout{60};
constexpr int kMenuSeconds = 20;

// One number of xdotool's "--shell" output, such as HEIGHT=120.
int shellValue(const QString& output, const QString& name) {
    const auto match =
        QRegularExpression("^" + name + "=(-?\\d+)$", QRegularExpression::MultilineOption)
            .match(output);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The icon's tip may pop up beside the menu; it says it is a tip.
bool isTip(const QString& window) {
    return hasWindowType(window, "_NET_WM_WINDOW_TYPE_TOOLTIP");
}

}  // namespace

bool TrayMenuDriver::click(test_support::MouseButton button) {
    const auto icon = probe_.waitForDockedIcon(session_.pid(), kDockTimeout);
    return icon.has_value() && probe_.click(*icon, button);
}

QString TrayMenuDriver::openMenu() {
    const QStringList before = session_.visibleWindowIds();
    if (!click(test_support::MouseButton::Right)) {
        return {};
    }
    QString menu;
    waitFor(
        [&] {
            for (const QString& id : session_.visibleWindowIds()) {
                if (!before.contains(id) && !isTip(id)) {
                    menu = id;
                }
            }
            return !menu.isEmpty();
        },
        kMenuSeconds);
    return menu;
}

bool TrayMenuDriver::choose(int position) {
    const QString menu = openMenu();
    if (menu.isEmpty()) {
        return false;
    }
    const QString geometry = xdotool({"getwindowgeometry", "--shell", menu}).value_or(QString());
    const int x = shellValue(geometry, "X") + shellValue(geometry, "WIDTH") / 2;
    const int y = shellValue(geometry, "Y") +
                  shellValue(geometry, "HEIGHT") * (2 * position - 1) / (2 * kMenuEntries);
    // One command moves and clicks: a page switch's pointer sweep that came
    // between two would take the click away from the entry.
    return xdotool({"mousemove", "--sync", QString::number(x), QString::number(y), "click", "1"})
        .has_value();
}

}  // namespace velmora::test
