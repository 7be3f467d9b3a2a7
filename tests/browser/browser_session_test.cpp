/*
 * Exercises a browser session against fake browsers, dialogs, pointer and window, which write
 * their calls to one log so that their order can be compared across objects. Opening either takes
 * over a browser that is already running or starts a new one, and that origin decides what release
 * does: a started browser is quit, a found one is left open. The cases also make single calls
 * fail, to tell apart the failures that open absorbs from those that reach the caller.
 */
#include "browser/browser_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "pointer/pointer_sweep.h"
#include "support/fake_browser_automation.h"
#include "support/fake_dialogs.h"
#include "support/fake_monitor_window.h"
#include "support/fake_user_input.h"

namespace velmora {
namespace {

using fake::FakeBrowser;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kSupport = "http://127.0.0.1:1/support";

class BrowserSessionTest : public testing::Test {
protected:
    // 3015 x 675 twips at 96 dots per inch.
    BrowserSessionTest() { window.setOuterSize({201, 45}); }

    // Starts a browser through open and forgets the calls it took.
    std::shared_ptr<FakeBrowser> startHere() {
        // A non-fatal check, as the fatal ASSERT_ macros cannot be used in a function that returns
        // a value.
        EXPECT_EQ(control.open(), true);
        log.clear();
        input.moves.clear();
        return shell.created.back();
    }

    // Declared first because the fakes below are built on it; the session comes last since it is
    // built from the shell, dialogs and pointer above.
    fake::CallLog log;
    fake::FakeDialogs dialogs{log};
    fake::FakeUserInput input{log};
    fake::FakeMonitorWindow window{log};
    fake::FakeBrowserAutomation shell{log};
    PointerSweep pointer{input, window};
    BrowserSession control{shell, dialogs, pointer, kSupport};
};

TEST_F(BrowserSessionTest, WithNoBrowserOpenStartsOneAtHomeShowsItAndSilencesIt) {
    EXPECT_EQ(control.open(), true);

    EXPECT_THAT(log.calls(),
                ElementsAre("pointer hourglass", "runningBrowser", "createBrowser",
                            "new1 showStartPage", "new1 visible", "new1 setVisible true",
                            "new1 suppressDialogs", "pointer default"));
    EXPECT_TRUE(control.hasBrowser());
    EXPECT_EQ(control.foundRunning(), false);
    ASSERT_EQ(input.moves.size(), 1u);
    EXPECT_EQ(input.moves[0].x, 0);
    // The window's height in twips: 1440 / 96 is 15 per pixel, and 45 x 15 is 675.
    EXPECT_EQ(input.moves[0].y, 675);
    EXPECT_NE(shell.created.at(0)->events(), nullptr);
}

TEST_F(BrowserSessionTest, SendsTheRunningBrowserToTheSupportPage) {
    auto browser = shell.openWindow("ie");

    EXPECT_EQ(control.open(), true);

    // No "setVisible true" here: the window already reads visible, unlike the new one in the test
    // above.
    EXPECT_THAT(log.calls(), ElementsAre("pointer hourglass", "runningBrowser",
                                         std::string("ie show ") + kSupport, "ie visible",
                                         "ie suppressDialogs", "pointer default"));
    EXPECT_EQ(control.foundRunning(), true);
    EXPECT_NE(browser->events(), nullptr);
    EXPECT_THAT(shell.created, IsEmpty());
}

TEST_F(BrowserSessionTest, WhenNoBrowserCanBeHadItSaysSoOnceAndLeavesThePointerAlone) {
    shell.failCreate = true;

    EXPECT_EQ(control.open(), false);

    EXPECT_THAT(dialogs.messages, ElementsAre("Can't activate Explorer"));
    EXPECT_THAT(log.calls(), ElementsAre("pointer hourglass", "runningBrowser", "createBrowser",
                                         "messageBox Can't activate Explorer", "pointer default"));
    EXPECT_FALSE(control.hasBrowser());
    EXPECT_EQ(control.foundRunning(), false);
    EXPECT_THAT(input.moves, IsEmpty());
}

TEST_F(BrowserSessionTest, AFailingHourglassGoesToTheCallerBeforeAnythingElse) {
    struct NoHourglass : fake::FakeDialogs {
        using FakeDialogs::FakeDialogs;
        void setMousePointer(MousePointer) override { throw Failure(kAutomationError, "no"); }
    } dialogsWithoutHourglass{log};
    BrowserSession withoutHourglass{shell, dialogsWithoutHourglass, pointer, kSupport};

    // Unlike a browser that cannot be created, this failure is not turned into a false result.
    EXPECT_THROW(withoutHourglass.open(), Failure);
    EXPECT_THAT(log.calls(), IsEmpty());
}

struct VisibleCase {
    const char* name;
    bool visibleBefore;
    bool readFails;
    // The last entries the log must hold, from the read of the visibility on.
    std::vector<std::string> calls;
};

// Names the case in test output.
void PrintTo(const VisibleCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionOpenVisible : public BrowserSessionTest,
                           public testing::WithParamInterface<VisibleCase> {};

TEST_P(SessionOpenVisible, ShowsTheBrowserUnlessItReadsVisibleAndAlwaysSilencesIt) {
    auto browser = shell.openWindow("ie");
    browser->visibleValue = GetParam().visibleBefore;
    if (GetParam().readFails) {
        browser->failing.insert("visible");
    }

    EXPECT_EQ(control.open(), true);

    // Takes as many entries from the end as the case lists: with the browser found hidden, open
    // logs seven and the last four are compared. The hourglass, search and navigation before them
    // are left out.
    std::vector<std::string> tail(log.calls().end() - GetParam().calls.size(), log.calls().end());
    EXPECT_EQ(tail, GetParam().calls);
    // In the unreadable case this held before open as well; there the logged "setVisible true" is
    // the proof that a failed read counts as hidden.
    EXPECT_EQ(browser->visibleValue, true);
    EXPECT_EQ(browser->dialogsSuppressed, true);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SessionOpenVisible,
    testing::Values(
        VisibleCase{"Shown", true, false, {"ie visible", "ie suppressDialogs", "pointer default"}},
        VisibleCase{"Hidden",
                    false,
                    false,
                    {"ie visible", "ie setVisible true", "ie suppressDialogs", "pointer default"}},
        VisibleCase{"Unreadable",
                    true,
                    true,
                    {"ie visible", "ie setVisible true", "ie suppressDialogs", "pointer default"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(BrowserSessionTest, LoadWithTheStartedBrowserOpenAdoptsItAsFoundRunning) {
    auto started = startHere();

    EXPECT_EQ(control.open(), true);

    EXPECT_THAT(started->addresses, ElementsAre("home", kSupport));
    EXPECT_EQ(shell.created.size(), 1u);
    EXPECT_EQ(control.foundRunning(), true);
    // The browser was started here, yet the second open found it in the window list, so release
    // treats it as one found running and does not quit it.
    control.release();
    EXPECT_FALSE(started->hasQuit);
}

TEST_F(BrowserSessionTest, LoadWhenTheHeldBrowserIsNoLongerListedStartsAnotherAndDropsTheOld) {
    auto old = startHere();
    // Takes the browser off the list of open windows only; `old` still keeps the object, so its
    // state can be read after the session lets go.
    std::erase(shell.windows, old);

    EXPECT_EQ(control.open(), true);

    ASSERT_EQ(shell.created.size(), 2u);
    // The old browser is detached but not quit, though this session had started it.
    EXPECT_EQ(old->events(), nullptr);
    EXPECT_FALSE(old->hasQuit);
    EXPECT_NE(shell.created[1]->events(), nullptr);
    EXPECT_EQ(control.foundRunning(), false);
}

struct SearchFailureCase {
    const char* name;
    // A plain function pointer, so the cases' lambdas can capture nothing and get the fakes as
    // arguments.
    void (*arrange)(fake::FakeBrowserAutomation&, FakeBrowser& held);
};

// Names the case in test output.
void PrintTo(const SearchFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionOpenSearchFailure : public BrowserSessionTest,
                                 public testing::WithParamInterface<SearchFailureCase> {};

TEST_P(SessionOpenSearchFailure, KeepsTheBrowserHeldAndCountsItAsFoundRunning) {
    auto held = startHere();
    GetParam().arrange(shell, *held);

    // With a browser held, a failed search or navigation neither fails open nor starts a second
    // browser, but it does change the origin to found running.
    EXPECT_EQ(control.open(), true);

    EXPECT_TRUE(control.hasBrowser());
    EXPECT_NE(held->events(), nullptr);
    EXPECT_EQ(shell.created.size(), 1u);
    EXPECT_EQ(control.foundRunning(), true);
    EXPECT_EQ(log.calls().back(), "pointer default");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SessionOpenSearchFailure,
    testing::Values(
        SearchFailureCase{"NoWindowList", [](fake::FakeBrowserAutomation& shell,
                                             FakeBrowser&) { shell.failRunningBrowser = true; }},
        SearchFailureCase{
            "NavigationRefused",
            [](fake::FakeBrowserAutomation&, FakeBrowser& held) { held.failing.insert("show"); }},
        SearchFailureCase{"BrowserNoLongerAnswers",
                          [](fake::FakeBrowserAutomation& shell, FakeBrowser& held) {
                              // Both the search and the follow-up calls fail here, so a held
                              // browser that answers none of them is kept too.
                              shell.failRunningBrowser = true;
                              held.failing = {"visible", "setVisible", "suppressDialogs"};
                          }}),
    [](const auto& info) { return info.param.name; });

TEST_F(BrowserSessionTest, AStartedBrowserThatCannotGoHomeIsStillShownAndHeld) {
    struct FailingHome : fake::FakeBrowserAutomation {
        using FakeBrowserAutomation::FakeBrowserAutomation;
        // Marks the browser as failing before the session gets it, since open creates it and asks
        // for the start page in one go.
        std::shared_ptr<Browser> createBrowser() override {
            auto browser = FakeBrowserAutomation::createBrowser();
            created.back()->failing.insert("showStartPage");
            return browser;
        }
    } homeless{log};
    BrowserSession homelessControl{homeless, dialogs, pointer, kSupport};

    EXPECT_EQ(homelessControl.open(), true);
    // The same calls as for a browser that does reach its start page: the failure stops none of
    // the later steps.
    EXPECT_THAT(log.calls(),
                ElementsAre("pointer hourglass", "runningBrowser", "createBrowser",
                            "new1 showStartPage", "new1 visible", "new1 setVisible true",
                            "new1 suppressDialogs", "pointer default"));
}

TEST_F(BrowserSessionTest, ClosingTheBrowserClearsTheReferenceAtOnceAndNothingElse) {
    auto started = startHere();

    // The session is not called here; it has to learn of the closing through the events it
    // attached to the browser.
    started->close();

    EXPECT_FALSE(control.hasBrowser());
    EXPECT_EQ(started->events(), nullptr);
    EXPECT_EQ(control.foundRunning(), false);
    EXPECT_THAT(log.calls(), IsEmpty());
    // With the reference gone, show has nothing to send the address to and throws rather than
    // starting a browser.
    EXPECT_THROW(control.show("http://127.0.0.1:1/a"), Failure);
}

TEST_F(BrowserSessionTest, ReleaseQuitsABrowserStartedHereOnceAndEndsEmpty) {
    auto started = startHere();

    control.release();

    EXPECT_THAT(log.calls(), ElementsAre("new1 quit"));
    EXPECT_FALSE(control.hasBrowser());
}

class ReleaseWithoutQuitEvent : public BrowserSessionTest,
                                public testing::WithParamInterface<bool> {};

TEST_P(ReleaseWithoutQuitEvent, EndsEmptyWhetherQuitFailsOrNot) {
    auto started = startHere();
    // Without the close event the session has to drop its reference itself after asking the
    // browser to quit.
    started->quitRaisesOnQuit = false;
    if (GetParam()) {
        started->failing.insert("quit");
    }

    control.release();

    EXPECT_THAT(log.calls(), ElementsAre("new1 quit"));
    EXPECT_FALSE(control.hasBrowser());
    EXPECT_EQ(started->events(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Quit, ReleaseWithoutQuitEvent, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Fails" : "Succeeds";
                         });

TEST_F(BrowserSessionTest, ReleaseLeavesABrowserFoundRunningOpen) {
    auto running = shell.openWindow("ie");
    control.open();
    log.clear();

    control.release();

    EXPECT_THAT(log.calls(), IsEmpty());
    EXPECT_FALSE(running->hasQuit);
    EXPECT_FALSE(control.hasBrowser());
    EXPECT_EQ(running->events(), nullptr);
}

TEST_F(BrowserSessionTest, ReleaseAndClearingCloseThePageKeptOutOfSight) {
    for (const bool releasing : {true, false}) {
        SCOPED_TRACE(releasing ? "release" : "clear");
        auto running = shell.openWindow(releasing ? "kept" : "cleared");
        control.open();
        control.prepare("http://127.0.0.1:1/next");
        log.clear();

        releasing ? control.release() : control.clearBrowser();

        EXPECT_THAT(log.calls(), ElementsAre(running->name + " dropPrepared"));
        EXPECT_FALSE(running->hasQuit);
        // Without this the next round's search could find the browser of this one.
        std::erase(shell.windows, running);
    }
}

TEST_F(BrowserSessionTest, ReleaseWithoutABrowserDoesNothing) {
    control.release();
    EXPECT_THAT(log.calls(), IsEmpty());
}

TEST_F(BrowserSessionTest, ClearingDropsTheReferenceWithoutQuittingAndNavigateThenFails) {
    auto started = startHere();

    control.clearBrowser();

    EXPECT_FALSE(started->hasQuit);
    EXPECT_EQ(started->events(), nullptr);
    // Caught by hand because EXPECT_THROW checks the type alone, and the kind matters here.
    try {
        control.show("http://127.0.0.1:1/a");
        FAIL() << "navigate without a browser must fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::NoBrowserHeld);
    }
}

TEST_F(BrowserSessionTest, NavigateFailuresOfTheBrowserReachTheCaller) {
    auto started = startHere();
    started->failing.insert("show");

    // Open absorbs the same refusal when it sends a held browser to the support page; show passes
    // it on and keeps the browser.
    EXPECT_THROW(control.show("http://127.0.0.1:1/a"), Failure);
    EXPECT_TRUE(control.hasBrowser());
}

TEST_F(BrowserSessionTest, NamesTheProcessOfTheBrowserHeldAndNoneWhenItCannot) {
    EXPECT_EQ(control.browserProcessId(), 0);
    auto started = startHere();
    EXPECT_EQ(control.browserProcessId(), 1001);
    started->failing.insert("processId");
    // 0 stands both for no browser held and for one that cannot tell its process.
    EXPECT_EQ(control.browserProcessId(), 0);
}

}  // namespace
}  // namespace velmora
