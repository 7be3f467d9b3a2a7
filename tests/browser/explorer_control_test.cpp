/*
 * Drives ExplorerControl against in-memory fakes that write calls into one shared log, so a test
 * can check both what was done and in what order. Tests prepare the fake shell's windows or make
 * named calls fail, run the control, and compare the log, the addresses a browser was sent to and
 * whether it still has an event receiver. Two answers run through them: whether a browser is held,
 * and whether it counts as found running. The second decides if releaseExplorer quits the browser
 * or just lets go of it. Later tests begin with startHere, which empties the log so that the calls
 * after it stand alone.
 */
#include "browser/explorer_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "pointer/pointer_sweep.h"
#include "support/fake_browser_automation.h"
#include "support/fake_monitor_window.h"
#include "support/fake_dialogs.h"
#include "support/fake_user_input.h"

namespace velmora {
namespace {

using fake::FakeBrowser;
using testing::ElementsAre;
using testing::IsEmpty;

// Handed to fake browsers and compared as text in their logs, so no request leaves the test.
constexpr const char* kSupport = "http://127.0.0.1:1/support";

class ExplorerControlTest : public testing::Test {
protected:
    // The height of 675 returns as the y of the pointer move expected after a browser was opened.
    ExplorerControlTest() { window.setSize(3015, 675); }

    // Starts a browser through explorerOpen and forgets the calls it took.
    std::shared_ptr<FakeBrowser> startHere() {
        // EXPECT is used because ASSERT returns without a value and would not compile in a
        // function that returns one.
        EXPECT_EQ(control.explorerOpen(), kTrue);
        log.clear();
        input.moves.clear();
        // Needs a window list without a browser beforehand: explorerOpen would adopt a listed one,
        // and nothing would have been created to return.
        return shell.created.back();
    }

    // The order of these members matters. They are built from top to bottom, and each fake takes a
    // reference to the log, the pointer takes input and window, and the control takes what stands
    // above it. Destruction runs in reverse, so the control goes first.
    fake::CallLog log;
    fake::FakeDialogs dialogs{log};
    fake::FakeUserInput input{log};
    fake::FakeMonitorWindow window{log};
    fake::FakeBrowserAutomation shell{log};
    PointerSweep pointer{input, window};
    ExplorerControl control{shell, dialogs, pointer, kSupport};
};

TEST_F(ExplorerControlTest, WithNoBrowserOpenStartsOneAtHomeShowsItAndSilencesIt) {
    EXPECT_EQ(control.explorerOpen(), kTrue);

    // The window list is searched before anything is created, and the hourglass and default
    // pointer enclose the whole sequence. The -1 is kTrue as the log prints it.
    EXPECT_THAT(log.calls(), ElementsAre("pointer hourglass", "shellWindows", "createBrowser",
                                         "new1 goHome", "new1 visible", "new1 setVisible -1",
                                         "new1 setSilent -1", "pointer default"));
    EXPECT_TRUE(control.hasBrowser());
    // A browser started here does not count as existing, which is what later lets releaseExplorer
    // quit it.
    EXPECT_EQ(control.existingExplorer(), kFalse);
    ASSERT_EQ(input.moves.size(), 1u);
    EXPECT_EQ(input.moves[0].x, 0);
    EXPECT_EQ(input.moves[0].y, 675);
    EXPECT_NE(shell.created.at(0)->events(), nullptr);
}

TEST_F(ExplorerControlTest, SkipsOtherProgramsAndSendsTheBrowserWindowToTheSupportPage) {
    auto folder = shell.openWindow("folder", fake::kFolderProgram);
    auto browser = shell.openWindow("ie");

    EXPECT_EQ(control.explorerOpen(), kTrue);

    // The folder window costs one read of its full name and is then passed over. No setVisible
    // follows "ie visible", because this window already reads as shown.
    EXPECT_THAT(log.calls(), ElementsAre("pointer hourglass", "shellWindows", "folder fullName",
                                         "ie fullName", std::string("ie navigate2 ") + kSupport,
                                         "ie visible", "ie setSilent -1", "pointer default"));
    EXPECT_EQ(control.existingExplorer(), kTrue);
    EXPECT_NE(browser->events(), nullptr);
    EXPECT_EQ(folder->events(), nullptr);
}

TEST_F(ExplorerControlTest, OfTwoBrowserWindowsOnlyTheFirstIsReadAndNavigated) {
    auto first = shell.openWindow("first");
    auto second = shell.openWindow("second");

    control.explorerOpen();

    EXPECT_THAT(first->addresses, ElementsAre(kSupport));
    EXPECT_THAT(second->addresses, IsEmpty());
    // With a start position of 0, rfind can match only at the beginning, so this is a starts-with
    // test: "second fullName" would give 0 and fail. The search must therefore stop at the first
    // browser it finds.
    for (const auto& call : log.calls()) {
        EXPECT_EQ(call.rfind("second", 0), std::string::npos) << call;
    }
}

TEST_F(ExplorerControlTest, AProgramNameInLowerCaseIsNoBrowserSoANewOneStarts) {
    // Recognition depends on letter case: this window is passed over, so it is not navigated and a
    // browser is created as if none were open.
    auto lower = shell.openWindow("lower", "c:\\program files\\internet explorer\\iexplore.exe");

    EXPECT_EQ(control.explorerOpen(), kTrue);

    EXPECT_THAT(lower->addresses, IsEmpty());
    ASSERT_EQ(shell.created.size(), 1u);
    EXPECT_THAT(shell.created[0]->addresses, ElementsAre("home"));
    EXPECT_EQ(control.existingExplorer(), kFalse);
}

TEST_F(ExplorerControlTest, WhenNoBrowserCanBeHadItSaysSoOnceAndLeavesThePointerAlone) {
    shell.failCreate = true;

    EXPECT_EQ(control.explorerOpen(), kFalse);

    EXPECT_THAT(dialogs.messages, ElementsAre("Can't activate Explorer"));
    // The default pointer comes back after the message box, so the failing path restores it too.
    EXPECT_THAT(log.calls(), ElementsAre("pointer hourglass", "shellWindows", "createBrowser",
                                         "messageBox Can't activate Explorer", "pointer default"));
    EXPECT_FALSE(control.hasBrowser());
    EXPECT_EQ(control.existingExplorer(), kFalse);
    EXPECT_THAT(input.moves, IsEmpty());
}

TEST_F(ExplorerControlTest, AFailingHourglassGoesToTheCallerBeforeAnythingElse) {
    // Inherits the constructor so that it can share the fixture's log. The override throws before
    // anything is logged, whichever pointer is asked for.
    struct NoHourglass : fake::FakeDialogs {
        using FakeDialogs::FakeDialogs;
        void setMousePointer(MousePointer) override { throw Failure(kAutomationError, "no"); }
    } dialogsWithoutHourglass{log};
    ExplorerControl withoutHourglass{shell, dialogsWithoutHourglass, pointer, kSupport};

    EXPECT_THROW(withoutHourglass.explorerOpen(), Failure);
    // An empty log shows that the window search never began and that the failure was not turned
    // into a message box.
    EXPECT_THAT(log.calls(), IsEmpty());
}

struct VisibleCase {
    const char* name;
    Boolean16 visibleBefore;
    bool readFails;
    // The last calls expected in the log, from the visibility read onwards; the search before them
    // is not compared.
    std::vector<std::string> calls;
};

// Names the case in test output.
void PrintTo(const VisibleCase& c, std::ostream* out) {
    *out << c.name;
}

class ExplorerOpenVisible : public ExplorerControlTest,
                            public testing::WithParamInterface<VisibleCase> {};

TEST_P(ExplorerOpenVisible, ShowsTheBrowserUnlessItReadsVisibleAndAlwaysSilencesIt) {
    auto browser = shell.openWindow("ie");
    browser->visibleValue = GetParam().visibleBefore;
    if (GetParam().readFails) {
        browser->failing.insert("visible");
    }

    EXPECT_EQ(control.explorerOpen(), kTrue);

    // Takes as many entries from the end as the case lists, 3 for Shown and 4 for the others. The
    // log must hold at least that many, or the start would lie before its beginning.
    std::vector<std::string> tail(log.calls().end() - GetParam().calls.size(), log.calls().end());
    EXPECT_EQ(tail, GetParam().calls);
    EXPECT_EQ(browser->visibleValue, kTrue);
    EXPECT_EQ(browser->silentValue, kTrue);
}

// Just kTrue itself counts as shown. The 1 of OddlyTrue is nonzero but not -1, so setVisible is
// still sent, and a failed read is treated like a hidden browser. The lambda turns the case names
// into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ExplorerOpenVisible,
    testing::Values(
        VisibleCase{"Shown", kTrue, false, {"ie visible", "ie setSilent -1", "pointer default"}},
        VisibleCase{"Hidden",
                    kFalse,
                    false,
                    {"ie visible", "ie setVisible -1", "ie setSilent -1", "pointer default"}},
        VisibleCase{"OddlyTrue",
                    1,
                    false,
                    {"ie visible", "ie setVisible -1", "ie setSilent -1", "pointer default"}},
        VisibleCase{"Unreadable",
                    kTrue,
                    true,
                    {"ie visible", "ie setVisible -1", "ie setSilent -1", "pointer default"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ExplorerControlTest, LoadWithTheStartedBrowserOpenAdoptsItAsFoundRunning) {
    auto started = startHere();

    EXPECT_EQ(control.explorerOpen(), kTrue);

    // The second explorerOpen finds the started browser in the window list and navigates it
    // instead of creating another. That turns it into one found running, so the release below
    // leaves it open.
    EXPECT_THAT(started->addresses, ElementsAre("home", kSupport));
    EXPECT_EQ(shell.created.size(), 1u);
    EXPECT_EQ(control.existingExplorer(), kTrue);
    control.releaseExplorer();
    EXPECT_FALSE(started->hasQuit);
}

TEST_F(ExplorerControlTest, LoadWhenTheHeldBrowserIsNoLongerListedStartsAnotherAndDropsTheOld) {
    auto old = startHere();
    // Under another program's name the held browser is no longer recognised by the search,
    // although it is still open.
    old->fullNameText = fake::kFolderProgram;

    EXPECT_EQ(control.explorerOpen(), kTrue);

    ASSERT_EQ(shell.created.size(), 2u);
    EXPECT_EQ(old->events(), nullptr);
    EXPECT_FALSE(old->hasQuit);
    EXPECT_NE(shell.created[1]->events(), nullptr);
    EXPECT_EQ(control.existingExplorer(), kFalse);
}

struct SearchFailureCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the shell and
    // the held browser as arguments.
    void (*arrange)(fake::FakeBrowserAutomation&, FakeBrowser& held);
};

// Names the case in test output.
void PrintTo(const SearchFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ExplorerOpenSearchFailure : public ExplorerControlTest,
                                  public testing::WithParamInterface<SearchFailureCase> {};

TEST_P(ExplorerOpenSearchFailure, KeepsTheBrowserHeldAndCountsItAsFoundRunning) {
    auto held = startHere();
    GetParam().arrange(shell, *held);

    EXPECT_EQ(control.explorerOpen(), kTrue);

    EXPECT_TRUE(control.hasBrowser());
    // A search that fails is not the same as one that finds nothing: the held browser keeps its
    // event receiver and no second one is created. It now counts as found running, so a release
    // would not quit it.
    EXPECT_NE(held->events(), nullptr);
    EXPECT_EQ(shell.created.size(), 1u);
    EXPECT_EQ(control.existingExplorer(), kTrue);
    EXPECT_EQ(log.calls().back(), "pointer default");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExplorerOpenSearchFailure,
    testing::Values(SearchFailureCase{"NoWindowList",
                                      [](fake::FakeBrowserAutomation& shell, FakeBrowser&) {
                                          shell.failShellWindows = true;
                                      }},
                    SearchFailureCase{"FullNameUnreadable",
                                      [](fake::FakeBrowserAutomation&, FakeBrowser& held) {
                                          held.failing.insert("fullName");
                                      }},
                    SearchFailureCase{"NavigationRefused",
                                      [](fake::FakeBrowserAutomation&, FakeBrowser& held) {
                                          held.failing.insert("navigate2");
                                      }},
                    SearchFailureCase{"BrowserNoLongerAnswers",
                                      [](fake::FakeBrowserAutomation& shell, FakeBrowser& held) {
                                          shell.failShellWindows = true;
                                          // Replaces the whole set of failing calls. These are the
                                          // ones made after the search, and explorerOpen still
                                          // answers kTrue when all three fail.
                                          held.failing = {"visible", "setVisible", "setSilent"};
                                      }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ExplorerControlTest, AStartedBrowserThatCannotGoHomeIsStillShownAndHeld) {
    struct FailingHome : fake::FakeBrowserAutomation {
        using FakeBrowserAutomation::FakeBrowserAutomation;
        std::shared_ptr<Browser> createBrowser() override {
            auto browser = FakeBrowserAutomation::createBrowser();
            // The failure is set after the fake has created the browser and before the control
            // receives it, so the first goHome already fails.
            created.back()->failing.insert("goHome");
            return browser;
        }
    } homeless{log};
    ExplorerControl homelessControl{homeless, dialogs, pointer, kSupport};

    EXPECT_EQ(homelessControl.explorerOpen(), kTrue);
    // The same calls as for a successful start: the refused goHome is logged and the sequence goes
    // on.
    EXPECT_THAT(log.calls(), ElementsAre("pointer hourglass", "shellWindows", "createBrowser",
                                         "new1 goHome", "new1 visible", "new1 setVisible -1",
                                         "new1 setSilent -1", "pointer default"));
}

TEST_F(ExplorerControlTest, ClosingTheBrowserClearsTheReferenceAtOnceAndNothingElse) {
    auto started = startHere();

    started->close();

    EXPECT_FALSE(control.hasBrowser());
    EXPECT_EQ(started->events(), nullptr);
    EXPECT_EQ(control.existingExplorer(), kFalse);
    // The control reacts to the closing by dropping its reference and sends no quit of its own.
    EXPECT_THAT(log.calls(), IsEmpty());
    EXPECT_THROW(control.navigate2("http://127.0.0.1:1/a"), Failure);
}

TEST_F(ExplorerControlTest, ANewWindowIsAlwaysAllowedAndLeavesTheReferenceAlone) {
    auto started = startHere();

    const auto answer = started->raiseNewWindow2();

    // The handler neither cancels the new window nor puts an object of its own in its place, and
    // navigation afterwards still goes to the browser held.
    EXPECT_EQ(answer.cancel, kFalse);
    EXPECT_TRUE(answer.windowUntouched);
    EXPECT_TRUE(control.hasBrowser());
    control.navigate2("http://127.0.0.1:1/a");
    EXPECT_THAT(started->addresses, ElementsAre("home", "http://127.0.0.1:1/a"));
}

TEST_F(ExplorerControlTest, ReleaseQuitsABrowserStartedHereOnceAndEndsEmpty) {
    auto started = startHere();

    control.releaseExplorer();

    EXPECT_THAT(log.calls(), ElementsAre("new1 quit"));
    EXPECT_FALSE(control.hasBrowser());
}

class ReleaseWithoutQuitEvent : public ExplorerControlTest,
                                public testing::WithParamInterface<bool> {};

TEST_P(ReleaseWithoutQuitEvent, EndsEmptyWhetherQuitFailsOrNot) {
    auto started = startHere();
    // Without the quit event nothing clears the reference from outside, so releaseExplorer has to
    // empty itself, even when quit fails.
    started->quitRaisesOnQuit = false;
    if (GetParam()) {
        started->failing.insert("quit");
    }

    control.releaseExplorer();

    EXPECT_THAT(log.calls(), ElementsAre("new1 quit"));
    EXPECT_FALSE(control.hasBrowser());
    EXPECT_EQ(started->events(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(QuitFails, ReleaseWithoutQuitEvent, testing::Bool());

TEST_F(ExplorerControlTest, ReleaseLeavesABrowserFoundRunningOpen) {
    auto running = shell.openWindow("ie");
    control.explorerOpen();
    log.clear();

    control.releaseExplorer();

    EXPECT_THAT(log.calls(), IsEmpty());
    EXPECT_FALSE(running->hasQuit);
    EXPECT_FALSE(control.hasBrowser());
    // Letting go also detaches the event receiver, so a browser that runs on no longer reports to
    // this control.
    EXPECT_EQ(running->events(), nullptr);
}

TEST_F(ExplorerControlTest, ReleaseWithoutABrowserDoesNothing) {
    control.releaseExplorer();
    EXPECT_THAT(log.calls(), IsEmpty());
}

TEST_F(ExplorerControlTest, ClearingDropsTheReferenceWithoutQuittingAndNavigateThenFails) {
    auto started = startHere();

    control.clearBrowser();

    EXPECT_FALSE(started->hasQuit);
    EXPECT_EQ(started->events(), nullptr);
    // Caught by hand because the kind of the failure is checked, which EXPECT_THROW cannot do.
    try {
        control.navigate2("http://127.0.0.1:1/a");
        FAIL() << "navigate2 without a browser must fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::NoBrowserHeld);
    }
}

TEST_F(ExplorerControlTest, NavigateFailuresOfTheBrowserReachTheCaller) {
    auto started = startHere();
    started->failing.insert("navigate2");

    // Called directly, a refused navigation is thrown to the caller, whereas explorerOpen absorbs
    // the same refusal. The reference survives both.
    EXPECT_THROW(control.navigate2("http://127.0.0.1:1/a"), Failure);
    EXPECT_TRUE(control.hasBrowser());
}

TEST_F(ExplorerControlTest, NamesTheProcessOfTheBrowserHeldAndNoneWhenItCannot) {
    EXPECT_EQ(control.browserProcessId(), 0);
    auto started = startHere();
    EXPECT_EQ(control.browserProcessId(), 1001);
    started->failing.insert("processId");
    // An unreadable process number gives 0, the same answer as holding no browser, and does not
    // throw.
    EXPECT_EQ(control.browserProcessId(), 0);
}

}  // namespace
}  // namespace velmora
