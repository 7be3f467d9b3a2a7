#include "platform/win32/win32_tray_icon.h"

#include <gtest/gtest.h>

namespace velmora::win32 {
namespace {

struct CallbackCase {
    const char* name;
    UINT mouseMessage;
    std::optional<TrayClick> click;
};

class TrayCallback : public testing::TestWithParam<CallbackCase> {};

// The shell puts the mouse message in the low word of lParam; the high word
// is the icon's identifier or nothing, and does not matter.
TEST_P(TrayCallback, ActsOnlyOnLeftReleaseDoubleClickAndRightRelease) {
    EXPECT_EQ(trayClickOf(MAKELPARAM(GetParam().mouseMessage, 0)), GetParam().click);
    EXPECT_EQ(trayClickOf(MAKELPARAM(GetParam().mouseMessage, 1)), GetParam().click);
}

INSTANTIATE_TEST_SUITE_P(
    MouseMessages, TrayCallback,
    testing::Values(CallbackCase{"LeftRelease", WM_LBUTTONUP, TrayClick::Click},
                    CallbackCase{"LeftDoubleClick", WM_LBUTTONDBLCLK, TrayClick::DoubleClick},
                    CallbackCase{"RightRelease", WM_RBUTTONUP, TrayClick::ContextRequest},
                    CallbackCase{"Movement", WM_MOUSEMOVE, std::nullopt},
                    CallbackCase{"LeftPress", WM_LBUTTONDOWN, std::nullopt},
                    CallbackCase{"RightPress", WM_RBUTTONDOWN, std::nullopt},
                    CallbackCase{"RightDoubleClick", WM_RBUTTONDBLCLK, std::nullopt},
                    // A real move over the window: its client area is far
                    // narrower than 514 pixels.
                    CallbackCase{"PointerOnTheWindowItself", 100, std::nullopt}),
    [](const testing::TestParamInfo<CallbackCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::win32
