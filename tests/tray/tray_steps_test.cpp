#include "tray/tray_steps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/monitor_window.h"
#include "support/fake_monitor_window.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class TrayStepsTest : public testing::Test {
protected:
    void SetUp() override {
        window.setWindowState(WindowState::Minimized);
        window.hide();
        // Drops what the two calls above logged; ElementsAre matches the complete list and would
        // fail on leftovers.
        log.clear();
    }

    fake::CallLog log;
    fake::FakeMonitorWindow window{log};
    const std::string foreground = "bringToFront";
};

TEST_F(TrayStepsTest, RestoreSetsNormalThenBringsToFrontThenShows) {
    restoreMonitorWindow(window);

    EXPECT_THAT(log.calls(), ElementsAre("setWindowState normal", foreground, "show"));
    EXPECT_EQ(window.windowState(), WindowState::Normal);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TrayStepsTest, MenuBringsToFrontThenPopsUpWithoutShowingTheWindow) {
    popUpTrayMenu(window);

    EXPECT_THAT(log.calls(), ElementsAre(foreground, "popupMenu"));
    EXPECT_EQ(window.windowState(), WindowState::Minimized);
    EXPECT_FALSE(window.isVisible());
}

// A double click arrives with the clicks around it: three restores.
TEST_F(TrayStepsTest, RestoringThreeTimesHasTheResultOfOnce) {
    for (int click = 0; click < 3; ++click) {
        restoreMonitorWindow(window);
    }

    EXPECT_EQ(window.windowState(), WindowState::Normal);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(std::count(log.calls().begin(), log.calls().end(), foreground), 3);
}

}  // namespace
}  // namespace velmora
