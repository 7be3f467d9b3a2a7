/*
 * Checks how a coordinate and its scale turn into a tray action, and what carrying out that action
 * does to the monitor window. The parameterised half passes table rows to decodeTrayCallback and
 * compares the action it returns. The fixture half runs restoreMonitorWindow and popUpTrayMenu
 * against a fake window and fake input that write to one shared log, so the order of calls across
 * both can be checked. The double-click test joins the halves by decoding each message before
 * restoring.
 */
#include "tray/tray_callback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "support/fake_monitor_window.h"
#include "support/fake_user_input.h"
#include "platform/monitor_window.h"

namespace velmora {
namespace {

using testing::ElementsAre;

// One table row. The name becomes part of the generated test name, so it must be unique within its
// table and made of letters, digits or underscores.
struct CallbackCase {
    const char* name;
    float x;
    int scaleMode;
    float twipsPerPixelX;
    TrayCallbackAction expected;
};

constexpr float kTwips = 15;

// Scales a message number up so that decoding has to divide it back: 514 becomes 7710 and 7710 /
// 15 is 514 again. The message is a float so that rows can also land between two whole numbers.
constexpr CallbackCase inTwips(const char* name, float message, TrayCallbackAction expected) {
    return {name, message * kTwips, kScaleModeTwips, kTwips, expected};
}

class DecodeTrayCallback : public testing::TestWithParam<CallbackCase> {};

TEST_P(DecodeTrayCallback, ActsOnlyOnLeftReleaseDoubleClickAndRightRelease) {
    const CallbackCase& c = GetParam();
    EXPECT_EQ(decodeTrayCallback(c.x, c.scaleMode, c.twipsPerPixelX), c.expected);
}

constexpr auto None = TrayCallbackAction::None;
constexpr auto Restore = TrayCallbackAction::Restore;
constexpr auto Menu = TrayCallbackAction::Menu;

INSTANTIATE_TEST_SUITE_P(
    MouseMessages, DecodeTrayCallback,
    testing::Values(inTwips("LeftRelease", 514, Restore), inTwips("LeftDoubleClick", 515, Restore),
                    inTwips("RightRelease", 517, Menu), inTwips("Movement", 512, None),
                    inTwips("LeftPress", 513, None), inTwips("RightPress", 516, None),
                    inTwips("RightDoubleClick", 518, None)),
    [](const testing::TestParamInfo<CallbackCase>& info) { return info.param.name; });

// The scale mode decides whether x is divided. In pixel mode 7710 stays 7710 and matches no
// message, while 517 in twips becomes about 34.5 and is no longer a right release. The divisor is
// the row's own factor: 6168 / 12 gives 514.
INSTANTIATE_TEST_SUITE_P(
    Scale, DecodeTrayCallback,
    testing::Values(CallbackCase{"PixelsTakenUnchanged", 517, kScaleModePixels, kTwips, Menu},
                    CallbackCase{"PixelsNotDivided", 514 * kTwips, kScaleModePixels, kTwips, None},
                    CallbackCase{"TwipsAlwaysDivided", 517, kScaleModeTwips, kTwips, None},
                    CallbackCase{"OtherDensity", 514 * 12.0f, kScaleModeTwips, 12, Restore},
                    CallbackCase{"PointerOnTheWindowItself", 2925, kScaleModeTwips, kTwips, None}),
    [](const testing::TestParamInfo<CallbackCase>& info) { return info.param.name; });

// Ties go to the even neighbour: 513.5 becomes 514 and 516.5 becomes 516. Rounding halves up would
// turn 516.5 into 517 and open the menu. The 514.5 row cannot tell the two rules apart, because
// 514 and 515 both restore.
INSTANTIATE_TEST_SUITE_P(HalfToEven, DecodeTrayCallback,
                         testing::Values(inTwips("HalfBelowLeftReleaseRoundsUp", 513.5f, Restore),
                                         inTwips("HalfAboveLeftReleaseRoundsDown", 514.5f, Restore),
                                         inTwips("HalfAboveDoubleClickRoundsUp", 515.5f, None),
                                         inTwips("HalfBelowRightReleaseRoundsDown", 516.5f, None),
                                         inTwips("HalfAboveRightReleaseRoundsUp", 517.5f, None),
                                         inTwips("NearestBelowRightRelease", 516.6f, Menu),
                                         inTwips("NearestAboveRightRelease", 517.4f, Menu)),
                         [](const testing::TestParamInfo<CallbackCase>& info) {
                             return info.param.name;
                         });

// These values have no usable integer result; 514 / 0 is infinity as a float. Converting such a
// value to an integer type that cannot hold it is undefined in C++, so the expected answer is
// None.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, DecodeTrayCallback,
    testing::Values(CallbackCase{"BeyondThirtyTwoBits", 1e12f, kScaleModePixels, kTwips, None},
                    CallbackCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(),
                                 kScaleModeTwips, kTwips, None},
                    CallbackCase{"NoPixelFactor", 514, kScaleModeTwips, 0, None}),
    [](const testing::TestParamInfo<CallbackCase>& info) { return info.param.name; });

class TrayStepsTest : public testing::Test {
protected:
    // Starts from minimized and hidden, so a restore has both states to change. The log is cleared
    // last because the tests match its whole content.
    void SetUp() override {
        window.setWindowState(WindowState::Minimized);
        window.hide();
        log.clear();
    }

    // Members are built in declaration order: the log comes before the fakes that take it, and the
    // window before the string that reads its handle.
    fake::CallLog log;
    fake::FakeMonitorWindow window{log};
    fake::FakeUserInput input{log};
    const std::string foreground = "setForegroundWindow " + std::to_string(window.handle());
};

TEST_F(TrayStepsTest, RestoreSetsNormalThenBringsToFrontThenShows) {
    restoreMonitorWindow(window, input);

    EXPECT_THAT(log.calls(), ElementsAre("setWindowState normal", foreground, "show"));
    EXPECT_EQ(window.windowState(), WindowState::Normal);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TrayStepsTest, MenuBringsToFrontThenPopsUpWithoutShowingTheWindow) {
    popUpTrayMenu(window, input);

    EXPECT_THAT(log.calls(), ElementsAre(foreground, "popupMenu"));
    EXPECT_EQ(window.windowState(), WindowState::Minimized);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TrayStepsTest, DoubleClickRestoresThreeTimesWithTheResultOfOne) {
    // A double click delivers release, double click, release, and each of the three decodes to
    // Restore.
    for (const float message : {514.0f, 515.0f, 514.0f}) {
        ASSERT_EQ(decodeTrayCallback(message * kTwips, kScaleModeTwips, kTwips), Restore);
        restoreMonitorWindow(window, input);
    }

    EXPECT_EQ(window.windowState(), WindowState::Normal);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(std::count(log.calls().begin(), log.calls().end(), foreground), 3);
}

}  // namespace
}  // namespace velmora
