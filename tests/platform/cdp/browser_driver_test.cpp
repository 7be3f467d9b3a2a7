/*
 * Checks how the driver attaches to a browser already on the port, starts its own, and lets go of
 * both. Each test arranges the fake launcher or the fake owner check, calls the driver, then reads
 * what the fakes recorded: ports asked and connected, launches, kills and tidied profiles.
 * Browsers the driver started are its own to end, while one found on the port is only
 * disconnected. Some clean-up after a lost browser is seen only after the next call on the driver.
 */
#include "platform/cdp/browser_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/cdp/browser_switches.h"
#include "platform/failure.h"
#include "support/fake_browser_launcher.h"

namespace velmora {
namespace {

using testing::ElementsAre;

struct QuitCounter : BrowserEvents {
    int quits = 0;
    void onQuit() override { ++quits; }
};

class BrowserDriverTest : public testing::Test {
protected:
    BrowserDriverTest() {
        // The driver takes over both fakes. The raw pointers kept here are for arranging and
        // reading them, and hold only as long as the driver does.
        auto launcherOwned = std::make_shared<fake::FakeBrowserLauncher>();
        auto ownersOwned = std::make_unique<fake::FakeListenerOwnerCheck>();
        launcher = launcherOwned.get();
        owners = ownersOwned.get();
        driver = std::make_unique<cdp::BrowserDriver>(launcherOwned, std::move(ownersOwned));
    }

    // A browser answers on the port, with one page.
    void runBrowserOnPort() {
        // A factory and not one peer, so a connection made later gets a new browser that answers,
        // even when the one before was told to stay silent.
        launcher->running = [] {
            auto peer = std::make_unique<test::ScriptedBrowser>();
            peer->pages = {{"running", "http://127.0.0.1:1/", ""}};
            return peer;
        };
    }

    fake::FakeBrowserLauncher* launcher;
    fake::FakeListenerOwnerCheck* owners;
    std::unique_ptr<cdp::BrowserDriver> driver;
};

TEST_F(BrowserDriverTest, RemovesTheProfilesACrashedRunLeftBehindWhenItIsMade) {
    // No call was made on the driver yet, so the one sweep comes from its constructor.
    EXPECT_EQ(launcher->sweeps, 1);
}

TEST_F(BrowserDriverTest, AttachesToOurOwnUsersBrowserOnTheConventionalPort) {
    runBrowserOnPort();

    const auto windows = driver->openWindows();

    ASSERT_EQ(windows.size(), 1u);
    EXPECT_THAT(owners->askedPorts, ElementsAre(9222));
    EXPECT_THAT(launcher->connectedPorts, ElementsAre(9222));
    EXPECT_TRUE(launcher->launched.empty());
    EXPECT_TRUE(driver->startedBrowsers().empty());
}

TEST_F(BrowserDriverTest, DoesNotEvenConnectToAListenerOfAnotherUser) {
    runBrowserOnPort();
    owners->ours = false;

    EXPECT_TRUE(driver->openWindows().empty());

    // The owner is asked before the connection is made, so a refusal leaves no trace on the other
    // user's browser.
    EXPECT_TRUE(launcher->connectedPorts.empty());
}

TEST_F(BrowserDriverTest, KeepsOneLineToTheRunningBrowserWhileItsWindowsAreHeld) {
    runBrowserOnPort();
    // The first list is held on purpose: its windows keep the line in use, and the second listing
    // has to share it.
    const auto held = driver->openWindows();
    driver->openWindows();
    EXPECT_EQ(launcher->connectedPorts.size(), 1u);
}

TEST_F(BrowserDriverTest,
       StartsABrowserWithTheSharedSwitchesAndListsItsWindowsAfterTheRunningOnes) {
    auto window = driver->createBrowser();

    ASSERT_NE(window, nullptr);
    ASSERT_EQ(launcher->launched.size(), 1u);
    EXPECT_EQ(launcher->launched[0]->switches, cdp::browserSwitches());
    ASSERT_EQ(driver->startedBrowsers().size(), 1u);
    EXPECT_EQ(driver->startedBrowsers()[0].processId, 1000);
    // The browser on the port appears after ours was started and is still listed first, so the
    // order does not follow the time of discovery.
    runBrowserOnPort();
    const auto windows = driver->openWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(static_cast<cdp::PageWindow&>(*windows[0]).targetId(), "running");
    EXPECT_EQ(static_cast<cdp::PageWindow&>(*windows[1]).targetId(), "first");
}

TEST_F(BrowserDriverTest, ABrowserThatCannotBeStartedIsAFailureAndLeavesNothingBehind) {
    launcher->refuseLaunch = true;

    EXPECT_THROW(driver->createBrowser(), Failure);

    EXPECT_TRUE(driver->startedBrowsers().empty());
}

TEST_F(BrowserDriverTest, AStartedBrowserThatMissesItsDeadlineIsKilledForgottenAndReplaced) {
    QuitCounter events;
    auto window = driver->createBrowser();
    window->setEvents(&events);
    const auto hung = launcher->launched[0];
    // Showing an address asks for the target's info before it navigates, so silence on this one
    // command is enough to miss the deadline.
    hung->peer->unanswered = {"Target.getTargetInfo"};

    EXPECT_THROW(window->show("http://127.0.0.1:1/"), Failure);
    EXPECT_EQ(events.quits, 1);
    // The failing call raises onQuit but does not kill. The kill, the tidying and the forgetting
    // are seen after the next openWindows.
    EXPECT_FALSE(hung->killed);

    EXPECT_TRUE(driver->openWindows().empty());
    EXPECT_TRUE(hung->killed);
    EXPECT_TRUE(hung->tidied);
    EXPECT_TRUE(driver->startedBrowsers().empty());

    window->setEvents(nullptr);
    auto replacement = driver->createBrowser();
    EXPECT_EQ(launcher->launched.size(), 2u);
    EXPECT_NO_THROW(replacement->show("http://127.0.0.1:1/"));
}

TEST_F(BrowserDriverTest, ABrowserFoundOnThePortThatMissesItsDeadlineIsOnlyLetGo) {
    runBrowserOnPort();
    const auto windows = driver->openWindows();
    // Kept now because the launcher's pointer is expected to move on to a new peer when the port
    // is connected again.
    auto* silent = launcher->runningPeer;
    silent->unanswered = {"Target.getTargetInfo"};

    EXPECT_THROW(windows[0]->show("http://127.0.0.1:1/"), Failure);
    const auto again = driver->openWindows();

    // Asked again on the port; nothing ended, nothing started.
    EXPECT_EQ(launcher->connectedPorts.size(), 2u);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_TRUE(launcher->launched.empty());
    EXPECT_TRUE(silent->sentWith("Browser.close").empty());
}

TEST_F(BrowserDriverTest, AStartedBrowserWhoseProcessEndsRaisesOnQuitAndIsForgotten) {
    QuitCounter events;
    auto window = driver->createBrowser();
    window->setEvents(&events);

    launcher->launched[0]->exit();

    // The end of the process is heard at once, without another call on the driver. The process
    // ended by itself, so the later clean-up tidies the profile but has nothing to kill.
    EXPECT_EQ(events.quits, 1);
    EXPECT_TRUE(driver->startedBrowsers().empty());
    window->setEvents(nullptr);
    driver->openWindows();
    EXPECT_TRUE(launcher->launched[0]->tidied);
    EXPECT_FALSE(launcher->launched[0]->killed);
}

TEST_F(BrowserDriverTest, AtTheProgramsEndEveryStartedBrowserIsAskedToCloseThenEnded) {
    // The returned windows are dropped at once, so it is the driver's own record that keeps these
    // browsers known until the program ends.
    driver->createBrowser();
    driver->createBrowser();
    auto* first = launcher->launched[0]->peer;

    driver->onProgramEnd();

    EXPECT_EQ(first->sentWith("Browser.close").size(), 1u);
    for (const auto& process : launcher->launched) {
        // The polite close comes first. The grace is how long the launcher's process is given
        // before it is ended.
        EXPECT_EQ(process->endGrace, cdp::kCloseGrace);
        EXPECT_FALSE(process->running);
    }
}

TEST_F(BrowserDriverTest, ABrowserFoundOnThePortIsLeftRunningAtTheProgramsEnd) {
    runBrowserOnPort();
    const auto windows = driver->openWindows();

    driver->onProgramEnd();

    EXPECT_TRUE(launcher->runningPeer->sentWith("Browser.close").empty());
}

// Wine runs a browser of its host with no process handle: its line is all
// there is to see of it.
class UnwatchedBrowserTest : public BrowserDriverTest {
protected:
    // Set before the first launch, so it holds for each browser these tests start.
    UnwatchedBrowserTest() { launcher->watchesProcesses = false; }
};

TEST_F(UnwatchedBrowserTest, WhoseLineClosesHasEndedAndIsForgottenWithItsProfile) {
    auto window = driver->createBrowser();
    ASSERT_EQ(driver->startedBrowsers().size(), 1u);
    launcher->launched[0]->peer->unanswered = {"Target.getTargetInfo"};

    EXPECT_THROW(window->show("http://127.0.0.1:1/"), Failure);

    // Checked before any further call on the driver: with no process to watch, the closed line
    // alone counts as the end. Only the profile is left for the next call.
    EXPECT_TRUE(driver->startedBrowsers().empty());
    driver->openWindows();
    EXPECT_TRUE(launcher->launched[0]->tidied);
    driver->createBrowser();
    EXPECT_EQ(launcher->launched.size(), 2u);
}

// Its profile can only go once the host browser has let go of it, so it gets
// the long grace, where a watched browser is killed after the short one.
TEST_F(UnwatchedBrowserTest, IsAskedToCloseAndGivenTheLongGraceAtTheProgramsEnd) {
    driver->createBrowser();
    auto* peer = launcher->launched[0]->peer;

    driver->onProgramEnd();

    EXPECT_EQ(peer->sentWith("Browser.close").size(), 1u);
    EXPECT_TRUE(peer->isClosed());
    EXPECT_EQ(launcher->launched[0]->endGrace, cdp::kUnwatchedGrace);
}

}  // namespace
}  // namespace velmora
