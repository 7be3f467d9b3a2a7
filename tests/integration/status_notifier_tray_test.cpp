// The tray on a StatusNotifier host, end to end: the real velmora program
// with fenced Chromium on a display whose tray is xfce4-panel's
// notification area, worked with real clicks. The host draws the icon and
// its menu; velmora hands it the tray menu and still restores on a left
// click.

#include <gtest/gtest.h>

#include <QProcess>

#include "platform/dbus/status_notifier_host.h"
#include "support/desktop/loopback_server.h"
#include "support/desktop/velmora_session.h"
#include "support/status_notifier_probe.h"

namespace velmora::test {
namespace {

using test_support::StatusNotifierProbe;

constexpr int kStartSeconds = 90;
constexpr int kHostSeconds = 20;
// xfce4-panel runs its notification area in a plugin process of its own,
// which draws the panel's part and the menus.
const QString kPanelClass = "xfce4-panel";
const QString kPluginClass = "wrapper-2.0";

QStringList visibleWindowsOf(const QString& windowClass) {
    return xdotool({"search", "--onlyvisible", "--class", windowClass})
        .value_or(QString())
        .split('\n', Qt::SkipEmptyParts);
}

bool clickAt(const QPoint& point, int button) {
    return xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()),
                    "click", QString::number(button)})
        .has_value();
}

class StatusNotifierTray : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dbus::statusNotifierHostPresent()) << "no StatusNotifier host on this session";
        session.addShortcut("one.url", server.url("/one"));
        session.start({"0001"});
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 1; }, kStartSeconds));
        ASSERT_TRUE(
            waitFor([&] { return (icon = probe.iconOnScreen()).has_value(); }, kHostSeconds))
            << "the host did not draw the icon";
    }

    // Right-clicks the icon and waits for the host's menu; its window, or empty.
    QString openHostMenu() {
        const QStringList before = visibleWindowsOf(kPluginClass);
        if (!clickAt(icon->center(), 3)) {
            return {};
        }
        QString menu;
        waitFor(
            [&] {
                for (const QString& window : visibleWindowsOf(kPluginClass)) {
                    if (!before.contains(window)) {
                        menu = window;
                    }
                }
                return !menu.isEmpty();
            },
            kHostSeconds);
        return menu;
    }

    // Clicks entry `position` (1 is the first) of the host's menu, whose
    // five entries share its height.
    bool chooseInHostMenu(int position) {
        const QString menu = openHostMenu();
        if (menu.isEmpty()) {
            return false;
        }
        const QRect area = test_support::windowGeometry(menu);
        return clickAt({area.center().x(), area.top() + area.height() * (2 * position - 1) / 10},
                       1);
    }

    LoopbackServer server;
    VelmoraSession session;
    StatusNotifierProbe probe{kPanelClass};
    std::optional<QRect> icon;
};

TEST_F(StatusNotifierTray, TheHostGetsTheFiveEntriesOfTheTrayMenu) {
    EXPECT_EQ(StatusNotifierProbe::exportedMenuLabels(session.pid()),
              (QStringList{"Load", "Restore", "Pause", "About", "E_xit"}));
}

TEST_F(StatusNotifierTray, ALeftClickRestoresTheMonitorWindow) {
    ASSERT_TRUE(session.visibleWindowTitles().isEmpty());

    ASSERT_TRUE(clickAt(icon->center(), 1));

    EXPECT_TRUE(waitFor([&] { return !session.visibleWindowTitles().isEmpty(); }, kHostSeconds))
        << session.windowTitles().join('|').toStdString();
}

TEST_F(StatusNotifierTray, PauseChosenInTheHostsMenuBecomesStart) {
    ASSERT_TRUE(chooseInHostMenu(3));

    EXPECT_TRUE(waitFor(
        [&] { return StatusNotifierProbe::exportedMenuLabels(session.pid()).value(2) == "Start"; },
        kHostSeconds))
        << StatusNotifierProbe::exportedMenuLabels(session.pid()).join('|').toStdString();
}

TEST_F(StatusNotifierTray, ExitChosenInTheHostsMenuEndsTheProgram) {
    ASSERT_TRUE(chooseInHostMenu(5));

    EXPECT_TRUE(waitFor([&] { return !session.running(); }, kHostSeconds));
}

}  // namespace
}  // namespace velmora::test
