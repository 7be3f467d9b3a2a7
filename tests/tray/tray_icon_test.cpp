#include "tray/tray_icon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/fake_monitor_window.h"
#include "support/fake_notify_icon.h"
#include "support/resizable_list_window.h"

namespace velmora {
namespace {

using fake::frameIcon;
using fake::kDesignIcon;
using fake::ResizableListWindow;
using testing::ElementsAre;

using Change = fake::FakeNotifyIcon::Change;

class TrayIconTest : public testing::Test {
protected:
    // Needs at least one call to the shell beforehand, since back() on an empty container is
    // undefined.
    const fake::FakeNotifyIcon::Call& lastSent() const { return shell.calls.back(); }

    // Runs the given number of steps and returns the icon sent to the shell in each, checking
    // every time that the window carries the same one.
    std::vector<IconHandle> animate(int steps) {
        std::vector<IconHandle> shown;
        for (int step = 0; step < steps; ++step) {
            trayIcon.animateTrayIcon();
            EXPECT_EQ(window.icon(), lastSent().icon);
            shown.push_back(lastSent().icon);
        }
        return shown;
    }

    fake::CallLog log;
    fake::FakeNotifyIcon shell{log};
    ResizableListWindow window{log};
    // Declared last because it is constructed from the shell and the window, which in turn need
    // the log.
    TrayIcon trayIcon{shell, window};
};

TEST_F(TrayIconTest, AddShowsTheDesignIconWithTheBareTitle) {
    trayIcon.addTrayIcon();

    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(lastSent().change, Change::Add);
    EXPECT_EQ(lastSent().icon, kDesignIcon);
    EXPECT_EQ(lastSent().tip, "Velmora");
}

// The window gets its new icon before the shell is told, and the first step shows frame 1 rather
// than frame 0.
TEST_F(TrayIconTest, FirstStepShowsFrameOneOnTheWindowAndTheTrayAndKeepsTheTip) {
    trayIcon.addTrayIcon();
    log.clear();

    trayIcon.animateTrayIcon();

    EXPECT_THAT(log.calls(),
                ElementsAre("setIcon " + std::to_string(frameIcon(1)), "notifyIcon modify"));
    EXPECT_EQ(lastSent().change, Change::Modify);
    EXPECT_EQ(lastSent().icon, frameIcon(1));
    EXPECT_EQ(lastSent().tip, "Velmora");
}

TEST_F(TrayIconTest, FramesRunOneToSevenThenStartOverAtOne) {
    trayIcon.addTrayIcon();

    EXPECT_THAT(animate(9),
                ElementsAre(frameIcon(1), frameIcon(2), frameIcon(3), frameIcon(4), frameIcon(5),
                            frameIcon(6), frameIcon(7), frameIcon(1), frameIcon(2)));
}

TEST_F(TrayIconTest, ImageCountIsReadAfreshOnEveryStep) {
    trayIcon.addTrayIcon();
    animate(5);

    // Frame 5 was shown last, which is beyond the new count of 3, so the next step starts over at
    // 1. After growth to 9 the run continues from 2 with 3 and wraps only after 9.
    window.images.frames = 3;
    EXPECT_THAT(animate(2), ElementsAre(frameIcon(1), frameIcon(2)));

    window.images.frames = 9;
    EXPECT_THAT(animate(8), ElementsAre(frameIcon(3), frameIcon(4), frameIcon(5), frameIcon(6),
                                        frameIcon(7), frameIcon(8), frameIcon(9), frameIcon(1)));
}

TEST_F(TrayIconTest, TipChangeKeepsTheIconShownLast) {
    trayIcon.addTrayIcon();
    animate(2);

    trayIcon.setTrayTip("Velmora page 3");

    EXPECT_EQ(lastSent().change, Change::Modify);
    EXPECT_EQ(lastSent().icon, frameIcon(2));
    EXPECT_EQ(lastSent().tip, "Velmora page 3");
}

struct TipCase {
    const char* name;
    std::string text;
    std::string shown;
};

// Combines the existing fixture with WithParamInterface, because TestWithParam would bring in a
// second testing::Test base.
class TrayTip : public TrayIconTest, public testing::WithParamInterface<TipCase> {};

TEST_P(TrayTip, ShowsAtMostSixtyThreeCharacters) {
    trayIcon.addTrayIcon();

    trayIcon.setTrayTip(GetParam().text);

    EXPECT_EQ(lastSent().tip, GetParam().shown);
}

// The limit is one below the 64-character tip field: 40 c and 40 d are cut to 40 + 23 = 63. Blanks
// that belong to the text survive.
INSTANTIATE_TEST_SUITE_P(
    Table, TrayTip,
    testing::Values(TipCase{"Empty", "", ""},
                    TipCase{"PageTip", "Velmora page 12", "Velmora page 12"},
                    TipCase{"SixtyThreeFit", std::string(63, 'a'), std::string(63, 'a')},
                    TipCase{"LongerIsCut", std::string(40, 'c') + std::string(40, 'd'),
                            std::string(40, 'c') + std::string(23, 'd')},
                    TipCase{"BlanksOfTheTextStay", " x  ", " x  "}),
    [](const testing::TestParamInfo<TipCase>& info) { return info.param.name; });

TEST_F(TrayIconTest, TipBeforeAnyStepKeepsTheDesignIcon) {
    trayIcon.addTrayIcon();

    trayIcon.setTrayTip("Velmora page 0");

    EXPECT_EQ(lastSent().icon, kDesignIcon);
    EXPECT_EQ(window.icon(), kDesignIcon);
}

TEST_F(TrayIconTest, TipStaysAcrossAnimationSteps) {
    trayIcon.addTrayIcon();
    trayIcon.setTrayTip("Velmora page 4");

    animate(1);

    EXPECT_EQ(lastSent().tip, "Velmora page 4");
}

TEST_F(TrayIconTest, RemoveTakesTheIconAway) {
    trayIcon.addTrayIcon();
    animate(4);
    trayIcon.setTrayTip("Velmora page 1");

    trayIcon.removeTrayIcon();

    EXPECT_EQ(lastSent().change, Change::Remove);
    // One add, four animation steps, one tip change and one removal make seven calls.
    EXPECT_EQ(shell.calls.size(), 7u);
}

// A refused add stops nothing: frames still advance from 1 to 2, the window icon is still set, and
// the removal is still sent. The tip change accounts for the modify that has no setIcon before it.
TEST_F(TrayIconTest, RefusalsOfTheShellAreIgnored) {
    shell.accepts = false;

    trayIcon.addTrayIcon();
    animate(2);
    trayIcon.setTrayTip("Velmora page 2");
    trayIcon.removeTrayIcon();

    EXPECT_THAT(log.calls(),
                ElementsAre("notifyIcon add", "setIcon " + std::to_string(frameIcon(1)),
                            "notifyIcon modify", "setIcon " + std::to_string(frameIcon(2)),
                            "notifyIcon modify", "notifyIcon modify", "notifyIcon remove"));
}

}  // namespace
}  // namespace velmora
