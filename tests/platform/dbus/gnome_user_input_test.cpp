// The GNOME backend of UserInput against headless GNOME Shell: the park
// and the sweeps arrive where the core's model puts them, each move after
// Mutter's answer to the one before, and Velmora's GNOME Shell extension
// brings a process's window to the front, out of the overview the shell
// starts in. The tests' probe extension (tests/desktops/gnome-shell) says
// what the shell sees, every place the pointer took included. Prints how
// long one sweep takes.

#include "platform/dbus/gnome_user_input.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <iostream>

#include "pointer/pointer_sweep.h"
#include "support/fake_monitor_window.h"
#include "support/gnome_shell_probe.h"
#include "support/screen_model.h"

namespace velmora::dbus {
namespace {

using test_support::describe;
using test_support::GnomeShellProbe;

constexpr int kSettleMilliseconds = 10000;

class GnomeUserInputTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(GnomeShellProbe::enable());
        ASSERT_TRUE(GnomeShellProbe::setExtension(GnomeShellProbe::kVelmoraExtension, true));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return GnomeUserInput().raisesBrowser(); }, kSettleMilliseconds));
    }

    GnomeUserInput input;
};

TEST_F(GnomeUserInputTest, MutterAndTheExtensionAreOffered) {
    EXPECT_TRUE(input.movesPointer());
    EXPECT_TRUE(input.raisesBrowser());
    EXPECT_EQ(input.missingPointer(), "");
    EXPECT_EQ(input.missingRaise(), "");
    EXPECT_FALSE(input.pointerPlace()) << "nothing is known before the first move";
}

TEST_F(GnomeUserInputTest, TheExtensionBringsAProcesssWindowOutOfTheOverview) {
    QWidget window;
    window.setWindowTitle("Velmora test window");
    window.resize(300, 200);
    window.show();
    const qint64 self = QCoreApplication::applicationPid();

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return input.bringBrowserToFront(self); }, kSettleMilliseconds));
    EXPECT_TRUE(QTest::qWaitFor([&] { return GnomeShellProbe::focusedProcess() == self; },
                                kSettleMilliseconds));
    EXPECT_FALSE(input.bringBrowserToFront(0));
    EXPECT_FALSE(input.bringBrowserToFront(1)) << "init has no window";
}

TEST_F(GnomeUserInputTest, ParkAndSweepsArriveWhereTheModelPutsThem) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    constexpr int kParkHeight = 315;
    constexpr int kSweeps = 3;
    const test_support::ScreenModel model =
        test_support::sweptModel(screen, {0, kParkHeight}, kSweeps);
    fake::CallLog log;
    fake::FakeMonitorWindow window(log);
    window.setSizeInTwips(100000, kParkHeight);
    PointerSweep sweep(input, window);
    GnomeShellProbe::takePointerPath();

    QVector<QPoint> arrived;
    for (int step = 0; step <= kSweeps; ++step) {
        QElapsedTimer timer;
        timer.start();
        if (step == 0) {
            sweep.park();
        } else {
            sweep.sweep();
            std::cout << "sweep " << step << ": 201 moves in " << timer.elapsed() << " ms\n";
        }
        const QPoint end = model.ends[step];
        QTest::qWaitFor([&] { return GnomeShellProbe::pointerPlace() == end; },
                        kSettleMilliseconds);
        arrived.append(GnomeShellProbe::pointerPlace());
        ASSERT_TRUE(input.pointerPlace());
        EXPECT_EQ(QPoint(input.pointerPlace()->x, input.pointerPlace()->y), end);
    }
    EXPECT_EQ(describe(arrived).toStdString(), describe(model.ends).toStdString());

    // Every place the shell saw lies on the model's path, in its order; the
    // shell tells of a place once a frame, so some go unseen, but a move
    // Mutter had dropped would leave every later place off the path. The
    // first move goes to the corner, from where the park is known.
    QVector<QPoint> path;
    QTest::qWaitFor(
        [&] {
            path += GnomeShellProbe::takePointerPath();
            return !path.isEmpty() && path.back() == model.ends.back();
        },
        kSettleMilliseconds);
    if (!path.isEmpty() && path.front() == QPoint(0, 0)) {
        path.removeFirst();
    }
    auto next = model.places.begin();
    for (const QPoint& place : path) {
        next = std::find(next, model.places.end(), place);
        ASSERT_NE(next, model.places.end()) << "off the path: " << describe({place}).toStdString()
                                            << " in " << describe(path).toStdString();
    }
    EXPECT_GE(path.size(), model.places.size() / 2) << describe(path).toStdString();
}

TEST_F(GnomeUserInputTest, WithTheExtensionOffTheRaiseIsMissingAndSaysWhy) {
    ASSERT_TRUE(GnomeShellProbe::setExtension(GnomeShellProbe::kVelmoraExtension, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !input.raisesBrowser(); }, kSettleMilliseconds));
    EXPECT_FALSE(input.bringBrowserToFront(QCoreApplication::applicationPid()));
    EXPECT_NE(input.missingRaise().find("enable the velmora GNOME Shell extension"),
              std::string::npos);
    ASSERT_TRUE(GnomeShellProbe::setExtension(GnomeShellProbe::kVelmoraExtension, true));
}

}  // namespace
}  // namespace velmora::dbus
