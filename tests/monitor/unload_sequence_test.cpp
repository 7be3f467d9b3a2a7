/*
 * Runs the unload sequence against a rig of fakes and reads the order of its effects from the log:
 * browser quit, tray icon hidden, program ended. The fake end of the program is an exception, so a
 * completed run is expected to throw fake::ProgramEnded. The log is emptied after the setup, so
 * entries written while loading never count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/monitor_rig.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;

class UnloadSequenceTest : public ::testing::Test, public test::MonitorRig {
protected:
    UnloadSequenceTest() {
        givenFavorites(3);
        load(120, 1);
        log.clear();
    }

    UnloadSequence& sequence = core->unload;
};

TEST_F(UnloadSequenceTest, EndsTheCycleQuitsTheBrowserRemovesTheIconAndEndsTheProgram) {
    EXPECT_THROW(sequence.run(), fake::ProgramEnded);

    EXPECT_TRUE(cycle.ending());
    EXPECT_TRUE(cycle.busy());
    EXPECT_FALSE(session.hasBrowser());
    EXPECT_THAT(logOf({"new1", "trayIcon", "endProgram"}),
                ElementsAre("new1 quit", "trayIcon hide", "endProgram"));
}

TEST_F(UnloadSequenceTest, EveryStepRunsWhateverTheOneBeforeThrew) {
    struct Case {
        const char* name;
        bool quitFails;
        bool removeFails;
    };
    for (const Case& c : {Case{"quit fails", true, false}, Case{"remove fails", false, true},
                          Case{"both fail", true, true}}) {
        // Each case gets a rig of its own, since a run ends its program and the failures set here
        // must not carry over to the next case.
        test::MonitorRig run;
        run.givenFavorites(3);
        run.load(120, 1);
        if (c.quitFails) {
            run.browser().failing.insert("quit");
        }
        if (c.removeFails) {
            run.shell.hideFailure = Failure(FailureKind::AutomationError, "Shell gone");
        }
        run.log.clear();

        EXPECT_THROW(run.core->unload.run(), fake::ProgramEnded) << c.name;

        EXPECT_THAT(run.logOf({"new1", "trayIcon", "endProgram"}),
                    ElementsAre("new1 quit", "trayIcon hide", "endProgram"))
            << c.name;
    }
}

TEST_F(UnloadSequenceTest, ARunWhileTheFirstWaitsForTheBrowserDoesNothing) {
    int nested = 0;
    browser().during = [&](const std::string& operation) {
        // Only the first quit re-enters the sequence. A second quit would still raise the counter
        // to 2 and fail the check below.
        if (operation == "quit" && nested++ == 0) {
            sequence.run();
        }
    };

    EXPECT_THROW(sequence.run(), fake::ProgramEnded);

    EXPECT_EQ(nested, 1);
    EXPECT_THAT(logOf({"new1", "trayIcon", "endProgram"}),
                ElementsAre("new1 quit", "trayIcon hide", "endProgram"));
}

TEST_F(UnloadSequenceTest, WithoutABrowserHeldTheIconIsStillRemovedAndTheProgramEnds) {
    browser().close();
    // Emptied after the close, so the sequence starts from a clean log.
    log.clear();

    EXPECT_THROW(sequence.run(), fake::ProgramEnded);

    EXPECT_THAT(logOf({"new1", "trayIcon", "endProgram"}),
                ElementsAre("trayIcon hide", "endProgram"));
}

}  // namespace
}  // namespace velmora
