// The null platform builds everywhere and the whole core wires over it: the
// starting point of a bundle for a new system.

#include "platform/null/null_platform.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "app/core.h"
#include "platform/failure.h"
#include "support/fixed_random_source.h"

namespace velmora {
namespace {

class NullPlatformTest : public testing::Test {
protected:
    std::ostringstream messages;
    std::unique_ptr<Platform> platform = null_platform::makeNullPlatform(messages);
    fake::FixedRandomSource random{0.5};
    std::ostringstream warnings;
};

TEST_F(NullPlatformTest, TheCoreWiresOverItAndAnswersBeforeTheLoad) {
    const std::unique_ptr<Core> core = wireCore(*platform, CycleState{}, random, warnings);

    // A tick before the load sequence does nothing; a remote is told so.
    core->controller.onTimer();
    EXPECT_FALSE(core->remote.onRemoteRequest(RemoteRequest::Status).empty());
    EXPECT_TRUE(platform->sessionInstance().claim());
    EXPECT_EQ(platform->run(), 0);
}

TEST_F(NullPlatformTest, ItsBackendsReachNothingAndSaySo) {
    EXPECT_EQ(platform->favoritesFolder().favoritesPath(), "");
    EXPECT_FALSE(platform->fileSystem().listFolder("/").opened);
    EXPECT_EQ(platform->sysInfoViewer().program(), std::nullopt);
    EXPECT_EQ(platform->browserAutomation().runningBrowser(), nullptr);
    EXPECT_THROW(platform->browserAutomation().createBrowser(), Failure);
    EXPECT_THROW(platform->processes().startProgram("anything"), Failure);

    TrayIcon& tray = platform->trayIcon();
    EXPECT_FALSE(tray.update(0, "tip"));
    EXPECT_TRUE(tray.show(0, "tip"));
    EXPECT_FALSE(tray.show(0, "tip"));
    EXPECT_TRUE(tray.hide());

    platform->dialogs().messageBox("Text", "Title");
    EXPECT_EQ(messages.str(), "velmora: Title: Text\n");
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// The load sequence runs as on any system: it finds no browser, says so in
// its box, closes the window, and the program ends.
TEST(NullPlatformDeathTest, TheFirstShowRunsTheLoadSequenceToTheProgramsEnd) {
    EXPECT_EXIT(
        {
            const std::unique_ptr<Platform> platform = null_platform::makeNullPlatform(std::cerr);
            fake::FixedRandomSource random{0.5};
            const std::unique_ptr<Core> core = wireCore(*platform, CycleState{}, random, std::cerr);
            platform->monitorWindow().show();
        },
        testing::ExitedWithCode(0), "Can't activate Explorer");
}
#endif

}  // namespace
}  // namespace velmora
