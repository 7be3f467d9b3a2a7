/*
 * Drives the load sequence on a rig of fakes and checks both the state it leaves and the order of
 * its steps. A test first prepares the fakes (a list of Favorites, a browser window, a failure),
 * then calls run() once, which comes back when the sequence has finished or given up. The outcome
 * is then read from finished(), the cycle, the window and the rig's log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/failure.h"
#include "support/monitor_rig.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The load sequence alone: the window's events reach no controller, so a
// close it asks for is only recorded.
class LoadSequenceTest : public ::testing::Test, public test::MonitorRig {
protected:
    LoadSequenceTest() { window.setEvents(nullptr); }

    // Bound to the rig's own core, which exists by then because base classes are constructed
    // before members.
    LoadSequence& sequence = core->load;
};

TEST_F(LoadSequenceTest, FinishesWithTheCycleCountingFromZeroAndTheTimerOn) {
    givenFavorites(3);
    // A cycle time of -5 cannot be used, so the run replaces it with the default of 120, while the
    // positive position 2 is kept.
    cycle = PageCycle(CycleState{-5, 2});
    EXPECT_FALSE(sequence.finished());

    sequence.run();

    EXPECT_TRUE(sequence.finished());
    EXPECT_FALSE(cycle.busy());
    EXPECT_EQ(cycle.secondsPerPage(), PageCycle::kDefaultSecondsPerPage);
    EXPECT_EQ(cycle.currentFavorite(), 2);
    EXPECT_EQ(window.progressBar().max(), 120);
    EXPECT_EQ(window.progressBar().value(), 0);
    EXPECT_TRUE(window.timerEnabled());
    EXPECT_THAT(logOf({"unload"}), IsEmpty());
}

TEST_F(LoadSequenceTest, TheCycleIsBusyWhileTheSequenceWaits) {
    givenFavorites(3);
    std::vector<bool> busyInside;
    automation.during = [&](const std::string&) { busyInside.push_back(cycle.busy()); };
    dialogs.whileBoxOpen = [&](const std::string&) { busyInside.push_back(cycle.busy()); };
    // One failure opens two boxes, as the scan has no folder after the failed lookup, so a single
    // run passes through all the kinds of wait.
    folders.failure = Failure(FailureKind::FileNotFound, "File not found");

    sequence.run();

    // runningBrowser, createBrowser, the locator's box, the scan's box.
    EXPECT_THAT(busyInside, ElementsAre(true, true, true, true));
    EXPECT_FALSE(cycle.busy());
}

// Without a browser or a list the sequence closes the window after its box
// and stops: the close is what ends the program.
TEST_F(LoadSequenceTest, ABrowserOrAScanThatFailsClosesTheWindowAndSetsNothingUp) {
    struct Case {
        const char* name;
        std::function<void(test::MonitorRig&)> given;
        const char* box;
        // The expected log after filtering. The filter also names setCaption, setMax and timer, so
        // an exact match proves that those steps did not run.
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"no browser",
         [](test::MonitorRig& run) {
             run.givenFavorites(3);
             run.automation.failCreate = true;
         },
         "Can't activate Explorer",
         {"trayIcon show", "createBrowser", "messageBox Can't activate Explorer", "unload"}},
        {"no Favorites folder",
         [](test::MonitorRig&) {},
         "Cannot open the Favorites folder \"/home/ann/Favorites\": No such file or directory.",
         {"trayIcon show", "createBrowser", "favoritesPath",
          "messageBox Cannot open the Favorites folder \"/home/ann/Favorites\": No such file or "
          "directory.",
          "unload"}},
    };
    for (const Case& c : cases) {
        test::MonitorRig run;
        // The fixture cut off only its own window. With events attached here, the close would
        // reach the controller and end the program by an exception.
        run.window.setEvents(nullptr);
        c.given(run);

        run.core->load.run();

        EXPECT_THAT(run.dialogs.messages, ElementsAre(c.box)) << c.name;
        EXPECT_THAT(run.logOf({"trayIcon", "createBrowser", "favoritesPath", "messageBox",
                               "setCaption", "setMax", "bringBrowserToFront", "timer", "unload"}),
                    ElementsAreArray(c.steps))
            << c.name;
        EXPECT_FALSE(run.core->load.finished()) << c.name;
        EXPECT_FALSE(run.cycle.busy()) << c.name;
    }
}

TEST_F(LoadSequenceTest, ABrowserFoundRunningIsTheOneActivated) {
    givenFavorites(3);
    auto running = automation.openWindow("running");
    // A process id unlike that of a started browser, so the log shows which window was brought to
    // the front.
    running->processIdValue = 77;

    sequence.run();

    EXPECT_TRUE(session.foundRunning());
    EXPECT_THAT(logOf({"createBrowser", "bringBrowserToFront"}),
                ElementsAre("bringBrowserToFront 77"));
}

}  // namespace
}  // namespace velmora
