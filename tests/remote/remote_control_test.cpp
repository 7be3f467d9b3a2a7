#include "remote/remote_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/monitor_rig.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Requests from outside, as the session instance hands them to the core
// that wireCore() wired.
class RemoteControlTest : public ::testing::Test, public test::MonitorRig {
protected:
    std::string ask(RemoteRequest request) { return platform.sessionInstance().ask(request); }
};

TEST_F(RemoteControlTest, NextSwitchesAtOnceAsTheEndOfThePageTimeDoesAndRestartsTheCount) {
    loadThreeAfterTheFirst(10);
    tick(4);

    EXPECT_EQ(ask(RemoteRequest::Next), "velmora: favorite 2 of 3: p00002\n");

    EXPECT_THAT(pagesShown(), ElementsAre("2"));
    EXPECT_THAT(logOf({"setCaption", "bringBrowserToFront"}),
                ElementsAre("setCaption Going to page 2", "bringBrowserToFront 1001"));
    EXPECT_EQ(tip(), "Velmora page 2");
    EXPECT_EQ(input.moves.size(), 201u);  // the sweep
    EXPECT_EQ(cycle.elapsedSeconds(), 0);
    EXPECT_EQ(window.progressBar().value(), 0);

    tick(9);
    EXPECT_THAT(pagesShown(), ElementsAre("2"));
    tick();
    EXPECT_THAT(pagesShown(), ElementsAre("2", "3"));
}

TEST_F(RemoteControlTest, PreviousShowsTheFavoriteBeforeTheOneOnScreenAndWrapsToTheLast) {
    loadThreeAfterTheFirst(10);
    ask(RemoteRequest::Next);
    tick(3);

    EXPECT_EQ(ask(RemoteRequest::Previous), "velmora: favorite 1 of 3: p00001\n");
    EXPECT_EQ(cycle.elapsedSeconds(), 0);
    EXPECT_EQ(ask(RemoteRequest::Previous), "velmora: favorite 3 of 3: p00003\n");
    EXPECT_EQ(tip(), "Velmora page 0");  // the last was shown: the next is the first

    tick(10);
    EXPECT_THAT(pagesShown(), ElementsAre("2", "1", "3", "1"));
}

TEST_F(RemoteControlTest, SwitchesWaitForTheLoadAndAreRefusedWhileTheCycleIsBusy) {
    givenFavorites(3);
    EXPECT_EQ(ask(RemoteRequest::Next), "velmora: the favorites are not loaded yet\n");
    EXPECT_EQ(ask(RemoteRequest::Status), "Favorites: not loaded yet\nState: running\n");

    load(10, 1);
    {
        const PageCycle::BusyScope busy(cycle);
        EXPECT_EQ(ask(RemoteRequest::Previous),
                  "velmora: a page switch or Load is under way; nothing was switched\n");
    }
    EXPECT_THAT(pagesShown(), IsEmpty());
}

struct PauseCase {
    const char* name;
    bool pausedBefore;
    RemoteRequest request;
    bool pausedAfter;
};

class PauseRequests : public RemoteControlTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseRequests, WorkThePauseEntryOnlyWhenTheCycleIsNotAlreadyAsAsked) {
    const PauseCase& c = GetParam();
    loadThreeAfterTheFirst(10);
    if (c.pausedBefore) {
        controller.onMenuClick(MenuEntry::Pause);
    }
    log.clear();

    EXPECT_EQ(ask(c.request), c.pausedAfter ? "velmora: paused\n" : "velmora: running\n");

    EXPECT_EQ(cycle.paused(), c.pausedAfter);
    EXPECT_EQ(window.menuCaption(MenuEntry::Pause), c.pausedAfter ? "Start" : "Pause");
    EXPECT_EQ(window.timerEnabled(), !c.pausedAfter);
    EXPECT_EQ(logOf({"timer "}).size(), c.pausedBefore == c.pausedAfter ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    RemoteControl, PauseRequests,
    ::testing::Values(PauseCase{"PauseRunning", false, RemoteRequest::Pause, true},
                      PauseCase{"PausePaused", true, RemoteRequest::Pause, true},
                      PauseCase{"ResumePaused", true, RemoteRequest::Resume, false},
                      PauseCase{"ResumeRunning", false, RemoteRequest::Resume, false},
                      PauseCase{"PlayPauseRunning", false, RemoteRequest::PlayPause, true},
                      PauseCase{"PlayPausePaused", true, RemoteRequest::PlayPause, false}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

TEST_F(RemoteControlTest, StatusDescribesTheFavoriteOnScreenTheTimeLeftAndTheState) {
    loadThreeAfterTheFirst(30);
    ask(RemoteRequest::Next);
    tick(12);

    EXPECT_EQ(ask(RemoteRequest::Status),
              "Favorite 2 of 3: p00002\n"
              "Address: http://example.test/2\n"
              "Seconds left: 18\n"
              "State: running\n");

    ask(RemoteRequest::Pause);
    const RotationState state = core->remote.rotationState();
    EXPECT_TRUE(state.loaded);
    EXPECT_EQ(state.position, 2);
    EXPECT_EQ(state.count, 3);
    EXPECT_EQ(state.name, "p00002");
    EXPECT_EQ(state.address, "http://example.test/2");
    EXPECT_EQ(state.secondsLeft, 18);
    EXPECT_TRUE(state.paused);
}

TEST_F(RemoteControlTest, ShowRestoresTheMonitorWindowAsRestoreDoes) {
    loadThreeAfterTheFirst(10);
    window.hide();
    log.clear();

    EXPECT_EQ(ask(RemoteRequest::Show), "velmora: the window is shown\n");

    EXPECT_TRUE(window.isVisible());
    EXPECT_THAT(logOf({"setWindowState", "bringToFront", "show"}),
                ElementsAre("setWindowState normal", "bringToFront", "show"));
}

TEST_F(RemoteControlTest, TheCoreSaysWhenTheRotationChanges) {
    int& changes = platform.sessionInstance().rotationChanges;
    loadThreeAfterTheFirst(10);
    EXPECT_EQ(changes, 1);  // the favorites loaded

    tick(9);
    EXPECT_EQ(changes, 1);  // the seconds of a page are no change
    tick();
    EXPECT_EQ(changes, 2);  // the switch at the page's end
    ask(RemoteRequest::Next);
    ask(RemoteRequest::Previous);
    EXPECT_EQ(changes, 4);
    controller.onMenuClick(MenuEntry::Pause);
    ask(RemoteRequest::Resume);
    EXPECT_EQ(changes, 6);
    ask(RemoteRequest::Resume);  // nothing to resume
    ask(RemoteRequest::Status);
    EXPECT_EQ(changes, 6);
}

TEST_F(RemoteControlTest, NamesAndAddressesFromOutsideCannotAddLinesToTheAnswers) {
    files.addFolder(folders.path);
    files.addFile(folders.path + "/Evil\nState: paused\x1b[2J.url",
                  "[InternetShortcut]\r\nURL=http://example.test/\x1b]0;x\x07\r\n");
    load(30, 0);

    EXPECT_EQ(ask(RemoteRequest::Next), "velmora: favorite 1 of 1: Evil?State: paused?[2J\n");
    EXPECT_EQ(ask(RemoteRequest::Status),
              "Favorite 1 of 1: Evil?State: paused?[2J\n"
              "Address: http://example.test/?]0;x?\n"
              "Seconds left: 30\n"
              "State: running\n");
    // Remotes whose fields hold any text get it as it is.
    EXPECT_EQ(core->remote.rotationState().name, "Evil\nState: paused\x1b[2J");
}

}  // namespace
}  // namespace velmora
