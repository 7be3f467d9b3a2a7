/*
 * Checks the switch list a browser is started with, which chromium::browserArguments builds from a
 * profile folder and the switches of cdp::browserSwitches. The lists are compared with and without
 * extra switches in VELMORA_BROWSER_ARGS, a process-wide variable that the fixture clears after
 * each test.
 */
#include "platform/chromium/browser_command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>

#include "platform/cdp/browser_switches.h"

namespace velmora {
namespace {

class StartedBrowserSwitches : public testing::Test {
protected:
    ~StartedBrowserSwitches() override { unsetenv("VELMORA_BROWSER_ARGS"); }

    QStringList arguments() { return chromium::browserArguments("/tmp/p", cdp::browserSwitches()); }
};

TEST_F(StartedBrowserSwitches, KeepTheBrowserQuietItsProfileSmallAndOnTheFolderGiven) {
    const QStringList switches = arguments();
    for (const char* quiet :
         {"--noerrdialogs", "--hide-crash-restore-bubble", "--no-first-run",
          "--disable-features=Translate", "--no-default-browser-check",
          "--disk-cache-size=33554432", "--remote-debugging-pipe", "--user-data-dir=/tmp/p"}) {
        EXPECT_TRUE(switches.contains(quiet)) << quiet;
    }
}

TEST_F(StartedBrowserSwitches, EndWithTheUsersExtraSwitches) {
    // Taken while the variable is unset, so it is the bare list to compare with.
    const QStringList ours = arguments();
    // The single quotes keep the space inside one switch, so the value splits into two entries.
    setenv("VELMORA_BROWSER_ARGS", "--kiosk '--window-name=Wall one'", 1);
    EXPECT_EQ(arguments(), ours + QStringList({"--kiosk", "--window-name=Wall one"}));
}

TEST_F(StartedBrowserSwitches, LeaveOutAValueThatDoesNotSplit) {
    const QStringList ours = arguments();
    // The quote is never closed, so the whole value is dropped, the well-formed --kiosk included.
    setenv("VELMORA_BROWSER_ARGS", "--kiosk '--window-name=Wall", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(arguments(), ours);
    EXPECT_EQ(arguments(), ours);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::HasSubstr("VELMORA_BROWSER_ARGS"));
    // Said once, however often a browser is started.
    EXPECT_EQ(said.find("VELMORA_BROWSER_ARGS"), said.rfind("VELMORA_BROWSER_ARGS"));
}

}  // namespace
}  // namespace velmora
