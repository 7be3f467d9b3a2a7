// The real velmora program on sway, as a native Wayland client or on
// Xwayland (whichever the desktop it runs on sets up): the tray icon that
// swaybar draws, the browser's window focused after a page switch, the
// pointer swept where the compositor draws it, and the compositor's idle
// timer held while the cycle runs.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "integration/program_run.h"
#include "support/desktop/loopback_server.h"
#include "support/desktop/velmora_session.h"
#include "support/idle_watch.h"
#include "support/status_notifier_probe.h"
#include "support/sway_probe.h"

namespace velmora::test {
namespace {

using test_support::IdleWatch;
using test_support::SwayProbe;

constexpr int kStartSeconds = 90;
constexpr int kSwitchSeconds = 30;
// swaybar along the top of the screen.
constexpr int kBarHeight = 30;
constexpr int kTrayWidth = 200;
// Below swaybar, left of where windows float (tests/desktops/sway.config).
const QRect kPointerStrip(0, kBarHeight, 600, 690);

bool browserFocused() {
    const auto focused = SwayProbe::focusedWindow();
    return focused && focused->appId.compare("chromium", Qt::CaseInsensitive) == 0;
}

class VelmoraOnSway : public testing::Test {
protected:
    void SetUp() override {
        session.addShortcut("one.url", server.url("/one"));
        session.addShortcut("two.url", server.url("/two"));
        session.start({"0002"});
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 1; }, kStartSeconds));
    }

    // Waits for the next page the browser is sent to.
    bool waitForNextSwitch() { return waitForNextPage(server, kSwitchSeconds); }

    LoopbackServer server;
    VelmoraSession session;
};

TEST_F(VelmoraOnSway, TheBrowsersWindowIsFocusedAfterASwitch) {
    QWidget thief;
    thief.setWindowTitle("Velmora test focus thief");
    thief.resize(300, 200);
    thief.show();
    ASSERT_TRUE(waitFor(
        [] {
            const auto focused = SwayProbe::focusedWindow();
            return focused && focused->name == "Velmora test focus thief";
        },
        kSwitchSeconds));

    ASSERT_TRUE(waitForNextSwitch());

    EXPECT_TRUE(waitFor(browserFocused, kSwitchSeconds))
        << "focused: "
        << (SwayProbe::focusedWindow() ? SwayProbe::focusedWindow()->appId.toStdString() : "none");
}

TEST_F(VelmoraOnSway, ThePointerIsSweptAfterASwitch) {
    ASSERT_TRUE(waitForNextSwitch());
    std::optional<QPoint> before;
    ASSERT_TRUE(
        waitFor([&] { return (before = SwayProbe::pointerOnScreen(kPointerStrip)).has_value(); },
                kSwitchSeconds))
        << "no pointer drawn";

    ASSERT_TRUE(waitForNextSwitch());

    std::optional<QPoint> after;
    EXPECT_TRUE(waitFor(
        [&] {
            after = SwayProbe::pointerOnScreen(kPointerStrip);
            return after && (*after - *before).manhattanLength() >= 200;
        },
        kSwitchSeconds))
        << "from (" << before->x() << ", " << before->y() << ")";
}

TEST_F(VelmoraOnSway, ALeftClickOnTheIconInSwaybarShowsTheMonitorWindow) {
    std::optional<QRect> icon;
    ASSERT_TRUE(waitFor(
        [&] {
            const QImage screen = SwayProbe::screenshot(false);
            // The tray is the right end of the bar; the workspace buttons
            // at its left are blue too.
            const QRect tray(screen.width() - kTrayWidth, 0, kTrayWidth, kBarHeight);
            icon = test_support::iconIn(screen.copy(tray));
            if (icon) {
                icon->translate(tray.topLeft());
            }
            return icon.has_value();
        },
        kSwitchSeconds))
        << "swaybar shows no icon";
    const auto monitorShown = [&] {
        for (const QString& name : SwayProbe::windowNames()) {
            if (name.endsWith(" Favorites") || name.startsWith("Going to page ")) {
                return true;
            }
        }
        return false;
    };
    ASSERT_FALSE(monitorShown());

    ASSERT_TRUE(SwayProbe::click(icon->center(), 1));

    EXPECT_TRUE(waitFor(monitorShown, kSwitchSeconds))
        << SwayProbe::windowNames().join('|').toStdString();
}

// A cycle far longer than the idle timeout: no switch, no sweep, no input
// while it is watched, only the hold.
TEST(VelmoraIdleOnSway, TheSessionStaysActiveWhileRotatingAndGoesIdleWhenPaused) {
    constexpr int kTimeoutSeconds = 4;
    LoopbackServer server;
    VelmoraSession session;
    session.addShortcut("one.url", server.url("/one"));
    session.captureErrors();
    session.start({"0600"});
    const QString taken =
        "velmora: keeping the screen awake through the Wayland compositor's idle inhibitor";
    ASSERT_TRUE(waitFor([&] { return session.errors().contains(taken); }, kStartSeconds))
        << session.errors().toStdString();

    IdleWatch watch(kTimeoutSeconds);
    EXPECT_FALSE(waitFor([&] { return watch.idleCount() > 0; }, 4 * kTimeoutSeconds))
        << "idle while rotating: " << watch.changes().join(' ').toStdString();

    ASSERT_EQ(runToEnd(VELMORA_PROGRAM, {"--pause"}).exitCode, 0);
    EXPECT_TRUE(waitFor([&] { return watch.idleCount() > 0; }, kTimeoutSeconds + 10))
        << "paused, the session stayed active";
    EXPECT_EQ(session.errors().count(taken), 1) << session.errors().toStdString();
}

}  // namespace
}  // namespace velmora::test
