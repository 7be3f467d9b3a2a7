/*
 * Runs the controller against a rig of fakes: load() takes the seconds per page and the position
 * to start after, tick() stands for timer seconds, and menu, tray and progress bar events are
 * delivered directly. What happened is read from the rig's log, the window, the cycle and the
 * pages the browsers were sent to. Most state carries over from load() to the ticks, so a test
 * clears the log or the pointer moves when only the later steps count. The fakes can call back in
 * the middle of an operation, which is how events inside nested event loops are tested, and the
 * end of the program arrives as a ProgramEnded exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "browser/support_page.h"
#include "platform/failure.h"
#include "support/monitor_rig.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class MonitorControllerTest : public ::testing::Test, public test::MonitorRig {};

// --- The load sequence ---------------------------------------------------

TEST_F(MonitorControllerTest, LoadRunsItsStepsInOrderAndStartsTheTimerLast) {
    givenFavorites(3);
    // Zero seconds stands for no usable cycle time and gives 120, while 1 is the position the
    // cycle starts after.
    load(0, 1);

    EXPECT_THAT(
        logOf({"show", "refresh", "trayIcon", "setWindowState", "hide", "createBrowser",
               "new1 showStartPage", "setCaption", "setMax", "bringBrowserToFront", "timer"}),
        ElementsAre("show", "refresh", "trayIcon show", "setWindowState minimized", "hide",
                    "createBrowser", "new1 showStartPage", "setCaption 3 Favorites", "setMax 120",
                    "bringBrowserToFront 1001", "timer on"));
    // The bar starts empty, and the tip carries no page number until a switch has shown a page.
    EXPECT_EQ(window.progressBar().value(), 0);
    EXPECT_EQ(cycle.secondsPerPage(), 120);
    EXPECT_EQ(tip(), "Velmora");
}

TEST_F(MonitorControllerTest, CycleSecondsFromTheCommandLineSetTheBarAndZeroOrLessMeans120) {
    struct Case {
        std::int16_t given;
        float max;
    };
    for (const Case& c : {Case{15, 15}, Case{1, 1}, Case{0, 120}, Case{-10, 120}}) {
        // A rig for each row, since a second load on the same rig would keep the counter, the log
        // and the browser of the row before.
        test::MonitorRig run;
        run.givenFavorites(2);
        run.load(c.given, 1);
        EXPECT_EQ(run.window.progressBar().max(), c.max) << c.given;
    }
}

TEST_F(MonitorControllerTest, AFailedLookupOfTheFolderShowsItsOwnBoxBeforeTheOneThatEnds) {
    givenFavorites(3);
    folders.failure = Failure(FailureKind::FileNotFound, "File not found", 53);

    // Here the window's events do reach the controller, so the close that follows the second box
    // runs the unload and ends the program, which the fake reports by throwing.
    EXPECT_THROW(load(0, 1), fake::ProgramEnded);

    EXPECT_THAT(dialogs.messages,
                ElementsAre("GetShellFavoritesLocation: Error: 53. File not found",
                            "Cannot open the Favorites folder: its location is unknown."));
}

TEST_F(MonitorControllerTest, TheCaptionCountsTheFavoritesWithoutASingularAndAStartIsDrawn) {
    struct Case {
        int count;
        // The random number the fake returns. It matters only when the position to start after is
        // zero or less.
        double fraction;
        std::int32_t startAfter;
        const char* caption;
        std::int32_t start;
    };
    // The drawn starts agree with the whole part of fraction times count, plus 1: 0.5 of 4 gives
    // 3, 0.9 of 1 gives 1, and an empty list still gives 1. The last row passes 7, which is kept
    // as it is although the list has only 3 entries.
    for (const Case& c : {Case{1, 0.9, 0, "1 Favorites", 1}, Case{0, 0.7, -2, "0 Favorites", 1},
                          Case{4, 0.5, 0, "4 Favorites", 3}, Case{3, 0.0, 7, "3 Favorites", 7}}) {
        test::MonitorRig run;
        run.random = fake::FixedRandomSource(c.fraction);
        run.givenFavorites(c.count);
        run.load(1, c.startAfter);
        EXPECT_EQ(run.window.caption(), c.caption);
        EXPECT_EQ(run.cycle.currentFavorite(), c.start) << c.caption;
    }
}

TEST_F(MonitorControllerTest, TicksBeforeTheLoadSequenceHasFinishedDoNothing) {
    givenFavorites(3);
    // These ticks come before load(), so they must neither fill the bar nor move the icon;
    // otherwise the first page would come too early.
    tick(3);
    load(2, 1);
    EXPECT_EQ(window.progressBar().value(), 0);
    EXPECT_EQ(animationSteps(), 0);
    EXPECT_THAT(pagesShown(), IsEmpty());
}

TEST_F(MonitorControllerTest, APauseChosenDuringTheLoadSequenceKeepsTheTimerOff) {
    givenFavorites(3);
    // The choice is made from inside the wait for the new browser, before the sequence reaches its
    // last step. That step must respect the pause instead of turning the timer on regardless.
    automation.during = choosing(MenuEntry::Pause, "createBrowser");
    load(2, 1);
    EXPECT_EQ(window.menuCaption(MenuEntry::Pause), "Start");
    EXPECT_FALSE(window.timerEnabled());
}

// --- The tick and the page switch ---------------------------------------

TEST_F(MonitorControllerTest, TheFirstSwitchComesOneFullCycleAfterLoad) {
    givenFavorites(3);
    load(5, 1);
    tick(4);
    EXPECT_THAT(pagesShown(), IsEmpty());
    EXPECT_EQ(window.progressBar().value(), 4);
    EXPECT_EQ(animationSteps(), 4);
    // The fifth tick fills the bar of 5, so it switches and empties the bar. It takes no animation
    // step, which is why the count below is still 4.
    tick();
    EXPECT_THAT(pagesShown(), ElementsAre("2"));
    EXPECT_EQ(window.progressBar().value(), 0);
    EXPECT_EQ(window.caption(), "Going to page 2");
    EXPECT_EQ(tip(), "Velmora page 2");
    EXPECT_EQ(animationSteps(), 4);
}

TEST_F(MonitorControllerTest, ASwitchNavigatesThenActivatesTheBrowserThenSweepsThePointer) {
    givenFavorites(3);
    load(1, 1);
    log.clear();
    // Drops the moves made during the load, so that the count below is that of a single sweep.
    input.moves.clear();
    tick();
    EXPECT_THAT(logOf({"setCaption", "new1 show", "trayIcon", "bringBrowserToFront"}),
                ElementsAre("setCaption Going to page 2", "new1 show http://example.test/2",
                            "trayIcon update", "bringBrowserToFront 1001"));
    EXPECT_EQ(input.moves.size(), 201u);
}

// The start counts as the position already shown, so the first page is the one after it, and a
// start at or beyond the count goes on with 1. The tip shows the position modulo the count: with 4
// favorites page 3 gives 3 and page 4 gives 0, and with a single favorite it reads 0 throughout.
TEST_F(MonitorControllerTest, PositionsFollowTheStartWrapAfterTheLastAndTheTipShowsZeroThere) {
    struct Case {
        const char* name;
        int count;
        std::int32_t startAfter;
        std::vector<std::string> pages;
        std::vector<std::string> tips;
    };
    const Case cases[] = {
        {"start below the count", 4, 2, {"3", "4", "1", "2"}, {"3", "0", "1", "2"}},
        {"start at the count", 4, 4, {"1", "2", "3"}, {"1", "2", "3"}},
        {"start above the count", 4, 9, {"1", "2"}, {"1", "2"}},
        {"one favorite", 1, 1, {"1", "1", "1"}, {"0", "0", "0"}},
    };
    for (const Case& c : cases) {
        test::MonitorRig run;
        run.givenFavorites(c.count);
        run.load(1, c.startAfter);
        std::vector<std::string> tips;
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            run.tick();
            // Cuts off the fixed text and leaves the number. This works only after a switch has
            // shown a page, because the tip before that is shorter than the prefix.
            tips.push_back(run.tip().substr(std::strlen("Velmora page ")));
        }
        EXPECT_THAT(run.pagesShown(), ElementsAreArray(c.pages)) << c.name;
        EXPECT_THAT(tips, ElementsAreArray(c.tips)) << c.name;
        EXPECT_EQ(run.window.caption(), "Going to page " + c.pages.back()) << c.name;
    }
}

TEST_F(MonitorControllerTest, AnEmptyListRecoversOnEverySwitchAndNeverRewritesTheTip) {
    givenFavorites(0);
    load(1, 0);
    EXPECT_EQ(window.caption(), "0 Favorites");
    EXPECT_EQ(cycle.currentFavorite(), 1);
    log.clear();
    input.moves.clear();

    // With one second per page both ticks are switches. The position stays at 1 and there is no
    // page for it, so both go through the recovery, which finds the browser still running and
    // creates no other.
    tick(2);

    EXPECT_EQ(window.caption(), "Going to page 1");
    EXPECT_EQ(cycle.currentFavorite(), 1);
    EXPECT_EQ(tip(), "Velmora");
    EXPECT_THAT(logOf({"trayIcon", "runningBrowser", "bringBrowserToFront"}),
                ElementsAre("runningBrowser", "bringBrowserToFront 1001", "runningBrowser",
                            "bringBrowserToFront 1001"));
    EXPECT_TRUE(session.hasBrowser());
    // Each recovery parks the pointer once; each tick then sweeps it.
    EXPECT_EQ(input.moves.size(), 2u * (1u + 201u));
}

TEST_F(MonitorControllerTest, CycleSecondsOfOneSwitchesOnEveryTickAndNeverAnimates) {
    givenFavorites(3);
    // The first tick already fills a bar of 1, so no tick is left over for the animation and the
    // icon stays the one it was designed with.
    load(1, 3);
    tick(4);
    EXPECT_THAT(pagesShown(), ElementsAre("1", "2", "3", "1"));
    EXPECT_EQ(animationSteps(), 0);
    EXPECT_EQ(window.icon(), fake::kDesignIcon);
}

TEST_F(MonitorControllerTest, CycleSecondsOfTwoAlternateOneAnimationStepAndOneSwitch) {
    givenFavorites(3);
    load(2, 3);
    tick();
    EXPECT_EQ(animationSteps(), 1);
    EXPECT_THAT(pagesShown(), IsEmpty());
    tick();
    EXPECT_THAT(pagesShown(), ElementsAre("1"));
    // Ticks three and four repeat the pattern: the odd tick moves the icon, the even one switches.
    tick(2);
    EXPECT_EQ(animationSteps(), 2);
    EXPECT_THAT(pagesShown(), ElementsAre("1", "2"));
}

TEST_F(MonitorControllerTest, ListsLongerThan32767KeepCyclingPastThatPosition) {
    givenFavorites(32770);
    // Starts at the largest signed 16-bit number, so the very next position fails if it is ever
    // held in 16 bits. The list ends at 32770, which also puts the wrap inside the four ticks.
    load(1, 32767);
    EXPECT_EQ(window.caption(), "32770 Favorites");
    tick(4);
    EXPECT_THAT(pagesShown(), ElementsAre("32768", "32769", "32770", "1"));
}

TEST_F(MonitorControllerTest, APositionThatCannotAdvanceGoesThroughTheRecovery) {
    givenFavorites(3);
    // One more than this start does not fit in 32 bits. The position must stay where it is,
    // without overflowing or wrapping to 1, and the switch is treated like one whose page could
    // not be shown.
    load(1, std::numeric_limits<std::int32_t>::max());
    log.clear();
    tick();
    EXPECT_THAT(pagesShown(), IsEmpty());
    EXPECT_EQ(cycle.currentFavorite(), std::numeric_limits<std::int32_t>::max());
    EXPECT_THAT(logOf({"runningBrowser", "bringBrowserToFront"}),
                ElementsAre("runningBrowser", "bringBrowserToFront 1001"));
}

// --- Recovery ------------------------------------------------------------

TEST_F(MonitorControllerTest,
       AfterTheBrowserQuitTheNextSwitchSkipsItsPageAndAcquiresABrowserAgain) {
    givenFavorites(3);
    load(1, 1);
    tick();  // favorite 2
    browser().close();
    EXPECT_FALSE(session.hasBrowser());

    tick();  // favorite 3 cannot be shown: the recovery starts a new browser
    EXPECT_EQ(automation.created.size(), 2u);
    EXPECT_TRUE(session.hasBrowser());
    EXPECT_EQ(window.caption(), "Going to page 3");
    // The caption is set before the navigation and the tip only after it has succeeded, so after a
    // failed switch they name different pages.
    EXPECT_EQ(tip(), "Velmora page 2");
    // The position moved on although page 3 was not shown, so that page is skipped and the next
    // switch wraps to 1.
    EXPECT_EQ(cycle.currentFavorite(), 3);

    tick();  // the cycle goes on with favorite 1
    EXPECT_THAT(pagesShown(), ElementsAre("2", "1"));
    EXPECT_EQ(automation.created.at(1)->addresses.back(), "http://example.test/1");
}

TEST_F(MonitorControllerTest, ABrowserThatNoLongerAnswersIsDroppedWithoutQuittingIt) {
    givenFavorites(3);
    load(1, 1);
    // The window stays open and only its navigation fails, unlike a browser that was closed. The
    // session lets go of it without asking it to quit, then gets a browser through the recovery.
    browser().failing.insert("show");
    tick();
    EXPECT_FALSE(browser().hasQuit);
    EXPECT_EQ(cycle.currentFavorite(), 2);
    EXPECT_TRUE(session.hasBrowser());
}

// --- Menu actions --------------------------------------------------------

TEST_F(MonitorControllerTest, PauseAtSecond30ThenResumeSwitches90TicksLater) {
    givenFavorites(3);
    load(120, 1);
    tick(30);
    controller.onMenuClick(MenuEntry::Pause);
    EXPECT_EQ(window.menuCaption(MenuEntry::Pause), "Start");
    EXPECT_FALSE(window.timerEnabled());
    EXPECT_EQ(window.progressBar().value(), 30);

    controller.onMenuClick(MenuEntry::Pause);
    EXPECT_EQ(window.menuCaption(MenuEntry::Pause), "Pause");
    EXPECT_TRUE(window.timerEnabled());
    // The counter kept its 30 through the pause, so 120 - 30 = 90 ticks remain: 89 show nothing
    // and the next one switches.
    tick(89);
    EXPECT_THAT(pagesShown(), IsEmpty());
    tick();
    EXPECT_THAT(pagesShown(), ElementsAre("2"));
}

TEST_F(MonitorControllerTest, TheCaptionAndTheTimerMirrorThePauseState) {
    givenFavorites(3);
    load(120, 1);
    // Whatever the caption reads, the cycle's own state decides.
    window.setMenuCaption(MenuEntry::Pause, "pause");
    controller.togglePause();
    EXPECT_TRUE(cycle.paused());
    EXPECT_EQ(window.menuCaption(MenuEntry::Pause), "Start");
    EXPECT_FALSE(window.timerEnabled());
    controller.togglePause();
    EXPECT_FALSE(cycle.paused());
    EXPECT_EQ(window.menuCaption(MenuEntry::Pause), "Pause");
    EXPECT_TRUE(window.timerEnabled());
}

TEST_F(MonitorControllerTest, LoadMidCycleLeavesTheCounterAndThePositionAlone) {
    givenFavorites(3);
    load(10, 1);
    tick(4);
    // A second load only looks for a browser again. The bar keeps its 4, so 6 more ticks complete
    // the cycle of 10.
    controller.onMenuClick(MenuEntry::Load);
    EXPECT_EQ(window.progressBar().value(), 4);
    EXPECT_EQ(cycle.currentFavorite(), 1);
    EXPECT_EQ(session.foundRunning(), true);  // the started browser is found running
    tick(6);
    EXPECT_THAT(pagesShown(), ElementsAre("2"));
}

TEST_F(MonitorControllerTest, TrayClicksRestoreOrPopUpTheMenuAndMinimizingHidesAgain) {
    givenFavorites(3);
    load(120, 1);
    EXPECT_EQ(window.windowState(), WindowState::Minimized);
    window.hide();  // where the desktop backend leaves it after start-up
    log.clear();

    shell.click(TrayClick::Click);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowState(), WindowState::Normal);
    EXPECT_THAT(logOf({"setWindowState", "bringToFront", "show"}),
                ElementsAre("setWindowState normal", "bringToFront", "show"));

    window.setWindowState(WindowState::Minimized);
    EXPECT_FALSE(window.isVisible());

    // The window comes to the front for the pop-up menu but must stay hidden. The log was last
    // cleared before the first click, so the list below begins with the steps of that click.
    shell.click(TrayClick::ContextRequest);
    EXPECT_FALSE(window.isVisible());
    EXPECT_THAT(logOf({"setWindowState", "bringToFront", "show", "popupMenu"}),
                ElementsAre("setWindowState normal", "bringToFront", "show",
                            "setWindowState minimized", "bringToFront", "popupMenu"));

    controller.onMenuClick(MenuEntry::Restore);
    // Restoring a window that is already shown has to leave it shown and normal; the entry does
    // not toggle.
    controller.onMenuClick(MenuEntry::Restore);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowState(), WindowState::Normal);

    window.setWindowState(WindowState::Minimized);
    shell.click(TrayClick::DoubleClick);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowState(), WindowState::Normal);
}

TEST_F(MonitorControllerTest, ExitQuitsABrowserStartedHereAndEndsTheProgram) {
    givenFavorites(3);
    load(120, 1);
    EXPECT_THROW(controller.onMenuClick(MenuEntry::Exit), fake::ProgramEnded);
    EXPECT_TRUE(browser().hasQuit);
    EXPECT_FALSE(session.hasBrowser());
    // The browser is asked to quit before the icon goes, and the end of the program comes last,
    // since nothing after it would run.
    EXPECT_THAT(logOf({"unload", "new1 quit", "trayIcon hide", "endProgram"}),
                ElementsAre("unload", "new1 quit", "trayIcon hide", "endProgram"));
}

TEST_F(MonitorControllerTest, ExitLeavesABrowserFoundRunningOpen) {
    givenFavorites(3);
    // Opened before the load, so the session finds this window and starts none of its own. That
    // origin is what decides at exit whether the browser is told to quit.
    auto running = automation.openWindow("running");
    load(120, 1);
    EXPECT_EQ(running->addresses.front(), SupportPageAddress);
    EXPECT_THROW(controller.onMenuClick(MenuEntry::Exit), fake::ProgramEnded);
    EXPECT_FALSE(running->hasQuit);
    EXPECT_THAT(logOf({"trayIcon hide", "endProgram"}), ElementsAre("trayIcon hide", "endProgram"));
}

// --- Events from inside nested event loops -------------------------------
// Waits for the browser and message boxes run event loops of their own;
// the fakes deliver ticks and menu actions from inside them.

TEST_F(MonitorControllerTest, TicksDeliveredWhileASwitchWaitsForTheBrowserStartNoSecondSwitch) {
    givenFavorites(3);
    load(1, 1);
    int delivered = 0;
    browser().during = [&](const std::string& operation) {
        // Sends one tick from inside a navigation. The limit of 4 matters only if a nested tick
        // does start a switch: it would navigate and come back here, and without a limit the test
        // would not end.
        if (operation == "show" && delivered < 4) {
            ++delivered;
            tick();
        }
    };
    tick();
    EXPECT_THAT(pagesShown(), ElementsAre("2"));
    EXPECT_EQ(window.caption(), "Going to page 2");
    tick();
    EXPECT_THAT(pagesShown(), ElementsAre("2", "3"));
    EXPECT_EQ(tip(), "Velmora page 0");
    // Two navigations, one nested tick in each. A higher number would mean that a nested tick had
    // navigated too.
    EXPECT_EQ(delivered, 2);
}

// A Win32 timer ticks inside a message box's own loop: with no browser to
// be had, each tick's recovery would open one more box inside the last.
TEST_F(MonitorControllerTest, WithNoBrowserToBeHadThereIsOneBoxAtATimeAndTheCycleGoesOnAfterOk) {
    givenFavorites(3);
    load(1, 1);
    browser().close();
    automation.failCreate = true;
    int open = 0;
    int deepest = 0;
    int delivered = 0;
    dialogs.whileBoxOpen = [&](const std::string&) {
        deepest = std::max(deepest, ++open);
        // Up to three ticks and three Load choices for a box, 12 pairs at most over the test.
        // Three boxes use 9, so the limit is not reached unless boxes begin to open inside one
        // another.
        for (int i = 0; i < 3 && delivered < 12; ++i, ++delivered) {
            tick();
            controller.onMenuClick(MenuEntry::Load);
        }
        --open;
    };
    log.clear();

    tick(3);

    EXPECT_EQ(deepest, 1);
    EXPECT_THAT(dialogs.messages, ElementsAre("Can't activate Explorer", "Can't activate Explorer",
                                              "Can't activate Explorer"));
    // Each failing switch recovered once, then activated and swept as always.
    EXPECT_THAT(logOf({"createBrowser", "bringBrowserToFront"}),
                ElementsAre("createBrowser", "bringBrowserToFront 0", "createBrowser",
                            "bringBrowserToFront 0", "createBrowser", "bringBrowserToFront 0"));
    // The failed switches still advanced from 1 to 2, 3 and back to 1. The two ticks below
    // therefore stand for favorite 2, which is spent on getting a browser, and favorite 3, which
    // is shown.
    EXPECT_EQ(cycle.currentFavorite(), 1);

    // A browser again: the next switch acquires it, the one after shows a page.
    automation.failCreate = false;
    tick(2);
    EXPECT_THAT(pagesShown(), ElementsAre("3"));
}

TEST_F(MonitorControllerTest, LoadChosenInsideASwitchOrALoadStartsNoSecondAcquisition) {
    givenFavorites(3);
    load(1, 1);
    browser().during = choosing(MenuEntry::Load, "show");
    // Covers the other half: a Load chosen while a Load is already looking for a browser. It comes
    // into play only at the direct menu click below, because the switch never looks for one.
    automation.during = choosing(MenuEntry::Load, "runningBrowser");
    log.clear();

    tick();
    EXPECT_THAT(logOf({"runningBrowser"}), IsEmpty());
    controller.onMenuClick(MenuEntry::Load);
    EXPECT_THAT(logOf({"runningBrowser"}), ElementsAre("runningBrowser"));
    EXPECT_THAT(pagesShown(), ElementsAre("2"));
}

TEST_F(MonitorControllerTest, PauseChosenInsideASwitchPausesAndTheSwitchEndsAsUsual) {
    givenFavorites(3);
    load(1, 1);
    browser().during = choosing(MenuEntry::Pause, "show");
    input.moves.clear();

    // Unlike Load, a pause is accepted during a switch and takes effect at once. The running
    // switch is not cut short: it still updates the tip and makes its full sweep.
    tick();

    EXPECT_TRUE(cycle.paused());
    EXPECT_EQ(window.menuCaption(MenuEntry::Pause), "Start");
    EXPECT_FALSE(window.timerEnabled());
    EXPECT_THAT(pagesShown(), ElementsAre("2"));
    EXPECT_EQ(tip(), "Velmora page 2");
    EXPECT_EQ(input.moves.size(), 201u);
}

// Exit chosen inside a wait ends the program from there: the unload
// sequence runs at once and nothing of the interrupted switch runs after it.
TEST_F(MonitorControllerTest, ExitChosenInsideASwitchOrItsBoxEndsTheProgramThere) {
    struct Case {
        const char* name;
        // Chooses the wait in which Exit arrives: the recovery's box when the browser is gone,
        // otherwise the navigation.
        bool browserGone;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"waiting for the navigation",
         false,
         {"new1 show http://example.test/2", "new1 quit", "trayIcon hide", "endProgram"}},
        {"in the recovery's box",
         true,
         {"messageBox Can't activate Explorer", "trayIcon hide", "endProgram"}},
    };
    for (const Case& c : cases) {
        test::MonitorRig run;
        run.givenFavorites(3);
        run.load(1, 1);
        if (c.browserGone) {
            // Closing the browser makes the switch fail and start the recovery, and failCreate
            // makes that end in the box. With no browser left, the expected steps contain no quit.
            run.browser().close();
            run.automation.failCreate = true;
            run.dialogs.whileBoxOpen = run.choosing(MenuEntry::Exit, "Can't activate Explorer");
        } else {
            run.browser().during = run.choosing(MenuEntry::Exit, "show");
        }
        run.log.clear();

        // The exception leaves from inside the nested wait. The rest of the switch would have
        // logged a trayIcon update and bringBrowserToFront, and the exact list of steps shows that
        // neither happened.
        EXPECT_THROW(run.tick(), fake::ProgramEnded) << c.name;

        EXPECT_THAT(
            run.logOf({"new1", "messageBox", "trayIcon", "bringBrowserToFront", "endProgram"}),
            ElementsAreArray(c.steps))
            << c.name;
    }
}

TEST_F(MonitorControllerTest, ACloseWhileTheUnloadWaitsForTheBrowserToQuitIsIgnored) {
    givenFavorites(3);
    load(1, 1);
    int delivered = 0;
    browser().during = [&](const std::string& operation) {
        // Delivers the events at the first quit only, so a second unload, if one started, would
        // show as a second quit in the log instead of repeating without end.
        if (operation == "quit" && delivered++ == 0) {
            tick();
            controller.onMenuClick(MenuEntry::Load);
            controller.onMenuClick(MenuEntry::Exit);
        }
    };
    log.clear();

    EXPECT_THROW(controller.onMenuClick(MenuEntry::Exit), fake::ProgramEnded);

    // One quit, one hidden icon and one end: the nested tick did not navigate, Load looked for no
    // browser and the second Exit began no unload of its own.
    EXPECT_THAT(logOf({"new1", "runningBrowser", "trayIcon", "endProgram"}),
                ElementsAre("new1 quit", "trayIcon hide", "endProgram"));
}

// --- Opening the About box -----------------------------------------------

TEST_F(MonitorControllerTest, TheAboutBoxIsShownWithThePauseToggledAroundIt) {
    struct Case {
        const char* name;
        bool pausedBefore;
        bool fromProgressBar;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"menu, running", false, false, {"timer off", "about shown", "timer on"}},
        {"progress bar, running", false, true, {"timer off", "about shown", "timer on"}},
        {"menu, paused", true, false, {"timer on", "about shown", "timer off"}},
        {"progress bar, paused", true, true, {"timer on", "about shown", "timer off"}},
    };
    for (const Case& c : cases) {
        test::MonitorRig run;
        run.givenFavorites(3);
        run.load(120, 1);
        if (c.pausedBefore) {
            run.controller.togglePause();
        }
        // Drops the timer entries of the load and of the first toggle, so that the steps begin
        // with the opening of the box.
        run.log.clear();
        if (c.fromProgressBar) {
            run.controller.onProgressBarClicked();
        } else {
            run.controller.onMenuClick(MenuEntry::About);
        }
        EXPECT_THAT(run.logOf({"timer", "about"}), ElementsAreArray(c.steps)) << c.name;
        EXPECT_THAT(run.dialogs.aboutShownWith, ElementsAre(&run.about)) << c.name;
        // Two toggles cancel out, so the caption ends as it was before the box, whichever way the
        // box was opened.
        EXPECT_EQ(run.window.menuCaption(MenuEntry::Pause), c.pausedBefore ? "Start" : "Pause")
            << c.name;
    }
}

}  // namespace
}  // namespace velmora
