// The compositor's idle timer on a real wlroots compositor (headless sway),
// watched through swayidle as a wall's screen blanker would be: the
// pointer sweep's moves count as activity, so a cycle shorter than the
// timeout keeps the session active on its own; a longer one needs the
// inhibitor, which holds it with no input at all until it is released.

#include "platform/wayland/wayland_screen_awake.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "platform/wayland/wayland_user_input.h"
#include "support/idle_watch.h"

namespace velmora::wayland {
namespace {

using test_support::IdleWatch;

constexpr int kTimeoutSeconds = 3;
// How long a held session is watched: several timeouts.
constexpr int kWatchedMilliseconds = 4 * kTimeoutSeconds * 1000;
// Room for the compositor and swayidle after the timeout.
constexpr int kIdleDeadlineMilliseconds = (kTimeoutSeconds + 7) * 1000;

bool wentIdle(const IdleWatch& watch) {
    return QTest::qWaitFor([&] { return watch.idleCount() > 0; }, kIdleDeadlineMilliseconds);
}

// Watches for the whole time; true when the session never went idle.
bool stayedActive(const IdleWatch& watch) {
    return !QTest::qWaitFor([&] { return watch.idleCount() > 0; }, kWatchedMilliseconds);
}

TEST(WaylandIdle, WithNothingHeldTheSessionGoesIdleAfterItsTimeout) {
    IdleWatch watch(kTimeoutSeconds);
    ASSERT_TRUE(watch.watching());
    EXPECT_TRUE(wentIdle(watch));
}

TEST(WaylandIdle, PointerMovesMoreOftenThanTheTimeoutKeepTheSessionActive) {
    WaylandUserInput input("chromium");
    ASSERT_TRUE(input.movesPointer());
    IdleWatch watch(kTimeoutSeconds);
    QTimer sweep;
    int step = 0;
    sweep.callOnTimeout([&] {
        input.movePointer(10 + 50 * (++step % 2), 100);
        input.flush();
    });
    sweep.start(kTimeoutSeconds * 1000 / 3);

    EXPECT_TRUE(stayedActive(watch)) << watch.changes().join(' ').toStdString();
    sweep.stop();
    EXPECT_TRUE(wentIdle(watch)) << "the moves stopped, the session stayed active";
}

TEST(WaylandIdle, AHeldInhibitorKeepsTheSessionActiveWithoutInputUntilReleased) {
    WaylandScreenAwake inhibitor;
    ASSERT_TRUE(inhibitor.inhibit());
    ASSERT_TRUE(inhibitor.inhibit()) << "a second hold while held";
    IdleWatch watch(kTimeoutSeconds);

    EXPECT_TRUE(stayedActive(watch)) << watch.changes().join(' ').toStdString();
    inhibitor.uninhibit();
    EXPECT_TRUE(wentIdle(watch)) << "released, the session stayed active";

    // A hold does not wake a session already idle: input does (the sweep).
    EXPECT_TRUE(inhibitor.inhibit()) << "held again after a release";
}

TEST(WaylandIdle, AnInhibitorIsGivenBackWhenItsOwnerGoes) {
    auto inhibitor = std::make_unique<WaylandScreenAwake>();
    ASSERT_TRUE(inhibitor->inhibit());
    IdleWatch watch(kTimeoutSeconds);
    inhibitor.reset();
    EXPECT_TRUE(wentIdle(watch));
}

}  // namespace
}  // namespace velmora::wayland
