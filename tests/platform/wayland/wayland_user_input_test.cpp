// The Wayland backend of UserInput against a real wlroots compositor
// (headless sway): the pointer where the compositor draws it, and windows
// of the driven browser brought to the front by their app id.

#include "platform/wayland/wayland_user_input.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "support/sway_probe.h"

namespace velmora::wayland {
namespace {

using test_support::SwayProbe;

constexpr int kSettleMilliseconds = 10000;
// Below swaybar, left of where windows float (tests/desktops/sway.config).
const QRect kPointerStrip(0, 30, 600, 690);
// Where the pointer is drawn from: the tip of the arrow may sit a few
// pixels inside the picture.
constexpr int kPointerSlack = 8;

testing::AssertionResult pointerDrawnAt(int x, int y) {
    std::optional<QPoint> drawn;
    const bool there = QTest::qWaitFor(
        [&] {
            drawn = SwayProbe::pointerOnScreen(kPointerStrip);
            return drawn && std::abs(drawn->x() - x) <= kPointerSlack &&
                   std::abs(drawn->y() - y) <= kPointerSlack;
        },
        kSettleMilliseconds);
    if (there) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "expected near (" << x << ", " << y << "), drawn "
           << (drawn ? QStringLiteral("at (%1, %2)").arg(drawn->x()).arg(drawn->y())
                     : QStringLiteral("nowhere"))
                  .toStdString();
}

bool focusedTitleIs(const QString& title) {
    return QTest::qWaitFor(
        [&] {
            const auto focused = SwayProbe::focusedWindow();
            return focused && focused->name == title;
        },
        kSettleMilliseconds);
}

std::unique_ptr<QWidget> shownWindow(const QString& title) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->resize(300, 200);
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return SwayProbe::windowNames().contains(title); },
                                kSettleMilliseconds))
        << title.toStdString() << " was not shown";
    return window;
}

// One connection for all tests, as the program keeps one for its life.
class WaylandUserInputTest : public testing::Test {
protected:
    static void SetUpTestSuite() { input_ = new WaylandUserInput("velmora-test-browser"); }
    static void TearDownTestSuite() {
        delete input_;
        input_ = nullptr;
    }

    WaylandUserInput& input = *input_;

private:
    static WaylandUserInput* input_;
};

WaylandUserInput* WaylandUserInputTest::input_ = nullptr;

// First, before any move: the connection has not placed the pointer yet.
// It is the suite's one connection because sway 1.7 has been seen to crash
// when a second virtual pointer comes after the first one has gone.
TEST_F(WaylandUserInputTest, NothingIsReadBeforeThePointerWasMoved) {
    EXPECT_FALSE(input.pointerPlace());
}

TEST_F(WaylandUserInputTest, SwayOffersThePointerAndTheWindowProtocol) {
    EXPECT_TRUE(input.movesPointer());
    EXPECT_TRUE(input.activatesWindows());
}

TEST_F(WaylandUserInputTest, ParkAndSweepPutThePointerWhereTheCompositorDrawsIt) {
    input.movePointer(0, 675);
    input.flush();
    EXPECT_TRUE(pointerDrawnAt(0, 675));

    const auto start = input.pointerPlace();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->x, 0);
    EXPECT_EQ(start->y, 675);

    // An up-right sweep from (300, 500), one burst.
    for (int i = 0; i <= 200; ++i) {
        input.movePointer(300 + i, 500 - i);
    }
    input.flush();
    EXPECT_TRUE(pointerDrawnAt(500, 300));
    const auto end = input.pointerPlace();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->x, 500);
    EXPECT_EQ(end->y, 300);
}

TEST_F(WaylandUserInputTest, PositionsOffTheLayoutComeToRestOnItsEdge) {
    input.movePointer(-100, 50);
    input.flush();

    const auto point = input.pointerPlace();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 0);
    EXPECT_EQ(point->y, 50);
    EXPECT_TRUE(pointerDrawnAt(0, 50));
}

TEST_F(WaylandUserInputTest, ActivatesNothingWithoutAWindowOfTheBrowsersAppId) {
    QGuiApplication::setDesktopFileName("velmora-test-first");
    const auto first = shownWindow("Velmora test first window");
    QGuiApplication::setDesktopFileName("velmora-test-second");
    const auto second = shownWindow("Velmora test second window");
    ASSERT_TRUE(focusedTitleIs("Velmora test second window"));

    EXPECT_FALSE(input.bringBrowserToFront(QCoreApplication::applicationPid()));

    EXPECT_TRUE(focusedTitleIs("Velmora test second window"));
}

TEST_F(WaylandUserInputTest, ActivatesTheBrowsersWindowByItsAppId) {
    // Qt names a window's app id after the desktop file name set when the
    // window is made; compared without regard to case.
    QGuiApplication::setDesktopFileName("VELMORA-TEST-BROWSER");
    const auto browser = shownWindow("Velmora test browser window");
    QGuiApplication::setDesktopFileName("velmora-test-other");
    const auto other = shownWindow("Velmora test other window");
    ASSERT_TRUE(focusedTitleIs("Velmora test other window"));

    EXPECT_TRUE(input.bringBrowserToFront(QCoreApplication::applicationPid()));

    EXPECT_TRUE(focusedTitleIs("Velmora test browser window"));
    // No process, no browser.
    EXPECT_FALSE(input.bringBrowserToFront(0));
}

TEST(WaylandUserInput, WithoutACompositorEveryCallDoesNothingAndSaysSo) {
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY", "/nonexistent/wayland-velmora");
    WaylandUserInput absent("velmora-test-browser");
    qputenv("WAYLAND_DISPLAY", display);

    EXPECT_FALSE(absent.movesPointer());
    EXPECT_FALSE(absent.activatesWindows());
    absent.movePointer(10, 10);
    absent.flush();
    EXPECT_FALSE(absent.pointerPlace());
    EXPECT_FALSE(absent.bringBrowserToFront(QCoreApplication::applicationPid()));
    EXPECT_FALSE(absent.bringWindowToFront(1));
}

}  // namespace
}  // namespace velmora::wayland
