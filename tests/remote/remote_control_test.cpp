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
    // Goes through the platform's session instance rather than calling the core directly, so a
    // test also fails when the wiring between the two is broken.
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

    // From favorite 2 the step leads to 1, and from 1 it wraps to 3. The three ticks before make
    // the zero below meaningful.
    EXPECT_EQ(ask(RemoteRequest::Previous), "velmora: favorite 1 of 3: p00001\n");
    EXPECT_EQ(cycle.elapsedSeconds(), 0);
    EXPECT_EQ(ask(RemoteRequest::Previous), "velmora: favorite 3 of 3: p00003\n");
    EXPECT_EQ(tip(), "Velmora page 0");  // the last was shown: the next is the first

    // After the last favorite a full page time leads to the first again, which gives the final "1"
    // in the list.
    tick(10);
    EXPECT_THAT(pagesShown(), ElementsAre("2", "1", "3", "1"));
}

TEST_F(RemoteControlTest, SwitchesWaitForTheLoadAndAreRefusedWhileTheCycleIsBusy) {
    givenFavorites(3);
    // Next is refused before the load, but Status still answers.
    EXPECT_EQ(ask(RemoteRequest::Next), "velmora: the favorites are not loaded yet\n");
    EXPECT_EQ(ask(RemoteRequest::Status), "Favorites: not loaded yet\nState: running\n");

    load(10, 1);
    {
        // Keeps the cycle busy until the closing brace, as a switch in progress would.
        const PageCycle::BusyScope busy(cycle);
        EXPECT_EQ(ask(RemoteRequest::Previous),
                  "velmora: a page switch or Load is under way; nothing was switched\n");
    }
    // Neither refused request is kept for later: the load does not carry out the earlier Next.
    EXPECT_THAT(pagesShown(), IsEmpty());
}

// One row of the table: the state before, the request, and the state after, from which the
// expected answer, caption and timer are all derived.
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
    // The cycle starts out running, so one click on the menu entry is enough to reach the paused
    // state.
    if (c.pausedBefore) {
        controller.onMenuClick(MenuEntry::Pause);
    }
    // Drops the timer calls of the load and of the click above, which would spoil the count at the
    // end.
    log.clear();

    EXPECT_EQ(ask(c.request), c.pausedAfter ? "velmora: paused\n" : "velmora: running\n");

    EXPECT_EQ(cycle.paused(), c.pausedAfter);
    EXPECT_EQ(window.menuCaption(MenuEntry::Pause), c.pausedAfter ? "Start" : "Pause");
    EXPECT_EQ(window.timerEnabled(), !c.pausedAfter);
    // A request that finds the cycle already as asked must not touch the timer: Pause while paused
    // logs 0 timer calls, Pause while running logs 1.
    EXPECT_EQ(logOf({"timer "}).size(), c.pausedBefore == c.pausedAfter ? 0u : 1u);
}

// Pause and Resume name a target state, so repeating them changes nothing, while PlayPause flips
// whatever state it finds. Each of the three is tried from both states.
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
    // 12 of 30 seconds pass, so both the text and the structure below must give 18 seconds left.
    tick(12);

    EXPECT_EQ(ask(RemoteRequest::Status),
              "Favorite 2 of 3: p00002\n"
              "Address: http://example.test/2\n"
              "Seconds left: 18\n"
              "State: running\n");

    ask(RemoteRequest::Pause);
    // The structure carries the same facts as the text. It is read after Pause, which must leave
    // the position and the seconds left alone.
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

}  // namespace
}  // namespace velmora
