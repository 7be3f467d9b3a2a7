/*
 * Checks, in one table of cases, which display session is derived from an environment. Each row
 * pairs three strings with the expected session and the single test body compares the two, so a
 * new case needs only a new row.
 */
#include "platform/linux_support/display_session.h"

#include <gtest/gtest.h>

namespace velmora::linux_support {
namespace {

struct SessionCase {
    const char* name;
    SessionEnvironment environment;
    DisplaySession expected;
};

class DisplaySessionTest : public testing::TestWithParam<SessionCase> {};

TEST_P(DisplaySessionTest, IsChosenFromTheEnvironment) {
    EXPECT_EQ(displaySessionOf(GetParam().environment), GetParam().expected);
}

// The strings are in turn the X11 display, the Wayland display and the session type. Without a
// display there is no session whatever the type says. The type decides only when both displays are
// set: {":0", "wayland-0", "x11"} gives X11, while the same without ":0" gives Wayland.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DisplaySessionTest,
    testing::Values(
        SessionCase{"NothingSet", {"", "", ""}, DisplaySession::None},
        SessionCase{"OnlyASessionType", {"", "", "wayland"}, DisplaySession::None},
        SessionCase{"X11Display", {":0", "", ""}, DisplaySession::X11},
        SessionCase{"X11Session", {":0", "", "x11"}, DisplaySession::X11},
        SessionCase{"WaylandDisplay", {"", "wayland-1", ""}, DisplaySession::Wayland},
        SessionCase{"WaylandSession", {"", "wayland-1", "wayland"}, DisplaySession::Wayland},
        // Xwayland: the compositor's programs see both.
        SessionCase{"WaylandWithXwayland", {":1", "wayland-1", "wayland"}, DisplaySession::Wayland},
        SessionCase{"BothWithoutASessionType", {":1", "wayland-1", ""}, DisplaySession::Wayland},
        SessionCase{
            "StaleWaylandSocketInAnX11Session", {":0", "wayland-0", "x11"}, DisplaySession::X11},
        SessionCase{
            "X11SessionTypeWithoutItsServer", {"", "wayland-0", "x11"}, DisplaySession::Wayland},
        SessionCase{"WaylandSessionTypeWithOnlyX11", {":0", "", "wayland"}, DisplaySession::X11}),
    [](const testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::linux_support
