// The Qt monitor window on a real display: its design, its controls and
// the events it raises, recorded by a stand-in for the core.

#include "platform/qt/qt_monitor_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/qt/tray_frames.h"
#include "support/recording_window_events.h"

namespace velmora::qt {
namespace {

using ::testing::ElementsAre;

// `icons` is declared before `window`, which is built from it and must not outlive it. Everything
// the window reports ends up as text in `recorded`, in the order it happened, so tests compare
// whole sequences.
class QtMonitorWindowTest : public ::testing::Test {
protected:
    QtMonitorWindowTest() { window.setEvents(&recorded); }

    TrayFrames icons;
    QtMonitorWindow window{icons};
    fake::RecordingWindowEvents recorded;
};

TEST_F(QtMonitorWindowTest, IsAFixedStripFilledByTheBarWithTheDesignCaptionAndIcon) {
    EXPECT_EQ(window.windowTitle(), "Velmora");
    EXPECT_EQ(window.size(), QSize(195, 21));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.icon(), icons.designIcon());

    const auto* bar = window.findChild<QProgressBar*>("progressBar");
    ASSERT_NE(bar, nullptr);
    // The bar covers the client area to the last pixel, with no layout margin around it.
    EXPECT_EQ(bar->geometry(), window.rect());
    EXPECT_EQ(bar->minimum(), 0);
}

TEST_F(QtMonitorWindowTest, TheTickTimerIsAPreciseSecondThatWaitsToBeEnabled) {
    const auto* timer = window.findChild<QTimer*>("tickTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    // Qt's default coarse timer may be off by 5 percent, 50 ms on this interval; a precise one
    // keeps to the millisecond.
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(timer->isActive());
    window.setTimerEnabled(true);
    EXPECT_TRUE(timer->isActive());
    window.setTimerEnabled(false);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(QtMonitorWindowTest, TheBarKeepsItsSinglePrecisionNumbersAndShowsThem) {
    QtProgressBar& bar = window.progressBar();
    bar.setMax(120);
    bar.setValue(29.75f);
    // 29.75 has an exact binary form, so plain equality is right here. QProgressBar holds only
    // integers, so the exact value has to be kept beside it.
    EXPECT_EQ(bar.max(), 120.0f);
    EXPECT_EQ(bar.value(), 29.75f);
    const auto* shown = window.findChild<QProgressBar*>("progressBar");
    EXPECT_EQ(shown->maximum(), 120);
    // The shown value is rounded, not cut off: 29.75 becomes 30, not 29.
    EXPECT_EQ(shown->value(), 30);
}

TEST_F(QtMonitorWindowTest, TheTrayMenuHasItsFiveEntriesAndReportsTheChosenOne) {
    const auto* menu = window.findChild<QMenu*>("trayMenu");
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        captions << action->text();
    }
    EXPECT_EQ(captions, (QStringList{"Load", "Restore", "Pause", "About", "E&xit"}));

    window.setMenuCaption(MenuEntry::Pause, "Start");
    // The entry is found by its object name, which stays the same when the caption changes.
    QAction* pause = menu->findChild<QAction*>("pauseEntry");
    EXPECT_EQ(pause->text(), "Start");
    pause->trigger();
    // Entries are told by position counted from 0: Pause is the third caption, hence 2. The new
    // caption does not alter that.
    EXPECT_THAT(recorded.events, ElementsAre("menu 2"));
}

TEST_F(QtMonitorWindowTest, MovesOfThePointerOverTheWindowRaiseNothing) {
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 10), QPointF(100, 10), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the empty list is final and no wait is needed.
    QCoreApplication::sendEvent(&window, &move);
    EXPECT_THAT(recorded.events, ElementsAre());
}

TEST_F(QtMonitorWindowTest, TheFirstShowOpensOnceAndStateChangesAreTold) {
    window.show();
    // The second show, like the second Minimized below, changes nothing and must not be recorded
    // again.
    window.show();
    window.setWindowState(WindowState::Minimized);
    EXPECT_EQ(window.windowState(), WindowState::Minimized);
    window.setWindowState(WindowState::Minimized);
    window.setWindowState(WindowState::Normal);
    EXPECT_THAT(recorded.events, ElementsAre("opened", "minimized", "restored"));
}

TEST_F(QtMonitorWindowTest, ClosingAHiddenWindowRunsTheUnloadSequence) {
    window.show();
    window.hide();
    // Hiding records nothing by itself, yet the unload must still report "closed" although there
    // is no visible window left to close.
    window.unload();
    EXPECT_THAT(recorded.events, ElementsAre("opened", "closed"));
}

TEST_F(QtMonitorWindowTest, TheSizeIsTheOuterFrameInPixelsOnTheScreensDensity) {
    window.show();
    EXPECT_EQ(window.outerSize().width, window.frameGeometry().width());
    // Only a lower bound: the 21 pixels of the strip plus whatever frame the window manager adds,
    // which may be nothing.
    EXPECT_GE(window.outerSize().height, 21);
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(window.screenDensity().across, screen->logicalDotsPerInchX());
    EXPECT_EQ(window.screenDensity().down, screen->logicalDotsPerInchY());
}

TEST_F(QtMonitorWindowTest, BringingToTheFrontGoesToTheDesktopsWayWithTheWindowsId) {
    std::vector<WId> raised;
    // This window gets a function for raising, which the fixture's window is made without. The
    // exact match shows that show() does not call it and bringToFront() calls it once.
    QtMonitorWindow raisedWindow(icons, [&](WId id) { raised.push_back(id); });
    raisedWindow.show();
    raisedWindow.bringToFront();
    EXPECT_THAT(raised, ElementsAre(raisedWindow.winId()));
}

}  // namespace
}  // namespace velmora::qt
