// The X11 pointer and foreground window against a real X server with a
// window manager (scripts/with-display.sh provides both).

#include "platform/x11/x11_user_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace velmora {
namespace {

constexpr int kDeadline = 15000;

class X11UserInputTest : public testing::Test {
protected:
    QRect screen() const { return QGuiApplication::primaryScreen()->geometry(); }

    x11::X11UserInput input;
};

TEST_F(X11UserInputTest, ABurstOfMovesSentWithOneFlushEndsWhereTheLastMoveWent) {
    for (int i = 0; i <= 200; ++i) {
        input.movePointer(600 - i, 400 + i);
    }
    input.flush();

    const auto point = input.pointerPlace();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 400);
    EXPECT_EQ(point->y, 600);
}

TEST_F(X11UserInputTest, FarOffCoordinatesStopAtTheScreenEdgeInsteadOfWrappingRound) {
    // In 16 bits these would wrap to (100, 50), well inside the screen.
    input.movePointer(65536 + 100, -65536 + 50);
    input.flush();

    const auto point = input.pointerPlace();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, screen().right());
    EXPECT_EQ(point->y, screen().top());
}

TEST_F(X11UserInputTest, BringsAWindowToTheFrontByItsHandle) {
    QWidget wanted;
    wanted.setWindowTitle(QStringLiteral("Velmora wanted window"));
    wanted.show();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Velmora other window"));
    other.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, kDeadline));

    EXPECT_TRUE(input.bringWindowToFront(static_cast<std::uint32_t>(wanted.winId())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return wanted.isActiveWindow(); }, kDeadline));

    EXPECT_TRUE(input.bringWindowToFront(static_cast<std::uint32_t>(other.winId())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, kDeadline));
}

TEST_F(X11UserInputTest, BringsTheWindowOfAProcessToTheFrontByItsProcessId) {
    QWidget ours;
    ours.setWindowTitle(QStringLiteral("Velmora process window"));
    ours.show();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Velmora other window"));
    other.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, kDeadline));
    // Both are this process's; the first listed is the older one.
    EXPECT_TRUE(input.bringBrowserToFront(QCoreApplication::applicationPid()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ours.isActiveWindow(); }, kDeadline));
}

TEST_F(X11UserInputTest, ReportsFailureAndDoesNothingWhenNoWindowMatches) {
    QWidget shown;
    shown.setWindowTitle(QStringLiteral("Velmora shown window"));
    shown.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isActiveWindow(); }, kDeadline));
    EXPECT_FALSE(input.bringWindowToFront(1));
    for (const std::int64_t nobody : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1}}) {
        EXPECT_FALSE(input.bringBrowserToFront(nobody)) << nobody;
    }
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
