#include "tray/tray_icon_keeper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/fake_monitor_window.h"
#include "support/fake_tray_icon.h"
#include "support/resizable_list_window.h"

namespace velmora {
namespace {

using fake::frameIcon;
using fake::kDesignIcon;
using fake::ResizableListWindow;
using testing::ElementsAre;

using Change = fake::FakeTrayIcon::Change;

class TrayIconKeeperTest : public testing::Test {
protected:
    const fake::FakeTrayIcon::Call& lastSent() const { return shell.calls.back(); }

    std::vector<IconHandle> animate(int steps) {
        std::vector<IconHandle> shown;
        for (int step = 0; step < steps; ++step) {
            trayIcon.animate();
            EXPECT_EQ(window.icon(), lastSent().icon);
            shown.push_back(lastSent().icon);
        }
        return shown;
    }

    fake::CallLog log;
    fake::FakeTrayIcon shell{log};
    ResizableListWindow window{log};
    TrayIconKeeper trayIcon{shell, window};
};

TEST_F(TrayIconKeeperTest, ShowingShowsTheDesignIconWithTheBareTitle) {
    trayIcon.show();

    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(lastSent().change, Change::Show);
    EXPECT_EQ(lastSent().icon, kDesignIcon);
    EXPECT_EQ(lastSent().tip, "Velmora");
}

TEST_F(TrayIconKeeperTest, FirstStepShowsFrameOneOnTheWindowAndTheTrayAndKeepsTheTip) {
    trayIcon.show();
    log.clear();

    trayIcon.animate();

    EXPECT_THAT(log.calls(),
                ElementsAre("setIcon " + std::to_string(frameIcon(1)), "trayIcon update"));
    EXPECT_EQ(lastSent().change, Change::Update);
    EXPECT_EQ(lastSent().icon, frameIcon(1));
    EXPECT_EQ(lastSent().tip, "Velmora");
}

TEST_F(TrayIconKeeperTest, FramesRunOneToSevenThenStartOverAtOne) {
    trayIcon.show();

    EXPECT_THAT(animate(9),
                ElementsAre(frameIcon(1), frameIcon(2), frameIcon(3), frameIcon(4), frameIcon(5),
                            frameIcon(6), frameIcon(7), frameIcon(1), frameIcon(2)));
}

TEST_F(TrayIconKeeperTest, ImageCountIsReadAfreshOnEveryStep) {
    trayIcon.show();
    animate(5);

    window.images.frames = 3;
    EXPECT_THAT(animate(2), ElementsAre(frameIcon(1), frameIcon(2)));

    window.images.frames = 9;
    EXPECT_THAT(animate(8), ElementsAre(frameIcon(3), frameIcon(4), frameIcon(5), frameIcon(6),
                                        frameIcon(7), frameIcon(8), frameIcon(9), frameIcon(1)));
}

TEST_F(TrayIconKeeperTest, TipChangeKeepsTheIconShownLast) {
    trayIcon.show();
    animate(2);

    trayIcon.setTip("Velmora page 3");

    EXPECT_EQ(lastSent().change, Change::Update);
    EXPECT_EQ(lastSent().icon, frameIcon(2));
    EXPECT_EQ(lastSent().tip, "Velmora page 3");
}

struct TipCase {
    const char* name;
    std::string text;
    std::string shown;
};

class TrayTip : public TrayIconKeeperTest, public testing::WithParamInterface<TipCase> {};

TEST_P(TrayTip, ShowsAtMostSixtyThreeCharacters) {
    trayIcon.show();

    trayIcon.setTip(GetParam().text);

    EXPECT_EQ(lastSent().tip, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrayTip,
    testing::Values(TipCase{"Empty", "", ""},
                    TipCase{"PageTip", "Velmora page 12", "Velmora page 12"},
                    TipCase{"SixtyThreeFit", std::string(63, 'a'), std::string(63, 'a')},
                    TipCase{"LongerIsCut", std::string(40, 'c') + std::string(40, 'd'),
                            std::string(40, 'c') + std::string(23, 'd')},
                    TipCase{"BlanksOfTheTextStay", " x  ", " x  "}),
    [](const testing::TestParamInfo<TipCase>& info) { return info.param.name; });

TEST_F(TrayIconKeeperTest, TipBeforeAnyStepKeepsTheDesignIcon) {
    trayIcon.show();

    trayIcon.setTip("Velmora page 0");

    EXPECT_EQ(lastSent().icon, kDesignIcon);
    EXPECT_EQ(window.icon(), kDesignIcon);
}

TEST_F(TrayIconKeeperTest, TipStaysAcrossAnimationSteps) {
    trayIcon.show();
    trayIcon.setTip("Velmora page 4");

    animate(1);

    EXPECT_EQ(lastSent().tip, "Velmora page 4");
}

TEST_F(TrayIconKeeperTest, HidingTakesTheIconAway) {
    trayIcon.show();
    animate(4);
    trayIcon.setTip("Velmora page 1");

    trayIcon.hide();

    EXPECT_EQ(lastSent().change, Change::Hide);
    EXPECT_EQ(shell.calls.size(), 7u);
}

TEST_F(TrayIconKeeperTest, RefusalsOfTheShellAreIgnored) {
    shell.accepts = false;

    trayIcon.show();
    animate(2);
    trayIcon.setTip("Velmora page 2");
    trayIcon.hide();

    EXPECT_THAT(log.calls(),
                ElementsAre("trayIcon show", "setIcon " + std::to_string(frameIcon(1)),
                            "trayIcon update", "setIcon " + std::to_string(frameIcon(2)),
                            "trayIcon update", "trayIcon update", "trayIcon hide"));
}

}  // namespace
}  // namespace velmora
