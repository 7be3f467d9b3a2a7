#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/monitor_rig.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The screen is held awake exactly while the cycle runs, and the supervisor
// hears once that the program is up.
class ScreenAwakeKeeperTest : public ::testing::Test, public test::MonitorRig {
protected:
    // The result follows the order of the log, not of the names given here, so it can prove that
    // the timer starts before the screen is held.
    std::vector<std::string> awakeSteps() const {
        return logOf({"screen", "supervisor", "timer", "endProgram"});
    }
};

TEST_F(ScreenAwakeKeeperTest,
       TheLoadSequenceStartsTheTimerThenHoldsTheScreenAndTellsTheSupervisor) {
    givenFavorites(3);

    load(120, 1);

    EXPECT_THAT(awakeSteps(), ElementsAre("timer on", "screen keepAwake", "supervisor ready"));
    EXPECT_TRUE(core->awake.holding());
}

TEST_F(ScreenAwakeKeeperTest, PauseLetsTheScreenSleepAndStartHoldsItAgain) {
    givenFavorites(3);
    load(120, 1);
    log.clear();

    controller.onMenuClick(MenuEntry::Pause);
    EXPECT_FALSE(core->awake.holding());
    // The same entry toggles: the first choice paused, this one starts again.
    controller.onMenuClick(MenuEntry::Pause);

    EXPECT_THAT(awakeSteps(),
                ElementsAre("timer off", "screen allowSleep", "timer on", "screen keepAwake"));
    EXPECT_TRUE(core->awake.holding());
}

TEST_F(ScreenAwakeKeeperTest, APauseChosenDuringTheLoadSequenceHoldsNothingUntilStart) {
    givenFavorites(3);
    // The choice falls in the middle of the load, while the browser is being created. The load
    // still finishes and reports ready.
    automation.during = choosing(MenuEntry::Pause, "createBrowser");

    load(120, 1);

    EXPECT_THAT(logOf({"screen"}), IsEmpty());
    EXPECT_THAT(logOf({"supervisor"}), ElementsAre("supervisor ready"));

    controller.onMenuClick(MenuEntry::Pause);  // now reading "Start"
    EXPECT_THAT(logOf({"screen"}), ElementsAre("screen keepAwake"));
}

TEST_F(ScreenAwakeKeeperTest, ExitLetsTheScreenSleepBeforeTheProgramEnds) {
    struct Case {
        const char* name;
        bool pausedFirst;
        std::vector<std::string> steps;
    };
    // A paused cycle has already let the screen sleep, so its exit logs no second "screen
    // allowSleep".
    for (const Case& c : {Case{"running", false, {"screen allowSleep", "endProgram"}},
                          Case{"paused", true, {"endProgram"}}}) {
        test::MonitorRig run;
        run.givenFavorites(3);
        run.load(120, 1);
        if (c.pausedFirst) {
            run.controller.onMenuClick(MenuEntry::Pause);
        }
        run.log.clear();

        EXPECT_THROW(run.controller.onMenuClick(MenuEntry::Exit), fake::ProgramEnded) << c.name;

        EXPECT_EQ(run.logOf({"screen", "endProgram"}), c.steps) << c.name;
        EXPECT_FALSE(run.core->awake.holding()) << c.name;
    }
}

TEST_F(ScreenAwakeKeeperTest, StartChosenWhileTheProgramEndsHoldsNothing) {
    givenFavorites(3);
    load(120, 1);
    controller.onMenuClick(MenuEntry::Pause);
    // The cycle is paused here, so choosing the entry during the quit would mean a start.
    browser().during = choosing(MenuEntry::Pause, "quit");
    log.clear();

    EXPECT_THROW(controller.onMenuClick(MenuEntry::Exit), fake::ProgramEnded);

    EXPECT_THAT(logOf({"screen"}), IsEmpty());
    EXPECT_FALSE(core->awake.holding());
}

TEST_F(ScreenAwakeKeeperTest, ALoadSequenceThatGivesUpHoldsNothingAndIsNotReady) {
    automation.failCreate = true;

    EXPECT_THROW(load(120, 1), fake::ProgramEnded);

    EXPECT_THAT(logOf({"screen", "supervisor"}), IsEmpty());
}

TEST_F(ScreenAwakeKeeperTest, TheAboutDialogPausesSoTheScreenMaySleepWhileItIsOpen) {
    givenFavorites(3);
    load(120, 1);
    log.clear();

    controller.onMenuClick(MenuEntry::About);

    EXPECT_THAT(logOf({"screen", "about"}),
                ElementsAre("screen allowSleep", "about shown", "screen keepAwake"));
}

TEST_F(ScreenAwakeKeeperTest, TheSameStateToldTwiceAsksTheSystemOnce) {
    givenFavorites(3);
    load(120, 1);
    log.clear();

    // The cycle already runs and the screen is already held, so this must add no "screen
    // keepAwake". Of the two releases after it, the first alone reaches the system.
    core->awake.follow(cycle);
    core->awake.release();
    core->awake.release();

    EXPECT_THAT(logOf({"screen"}), ElementsAre("screen allowSleep"));
}

}  // namespace
}  // namespace velmora
