#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/monitor_rig.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The page switch after a finished load, driven tick by tick.
class PageSwitchTest : public ::testing::Test, public test::MonitorRig {
protected:
    // `seconds` a page, starting after favorite 1 of 3.
    void loadWith(std::int16_t seconds) {
        givenFavorites(3);
        load(seconds, 1);
        log.clear();
        input.moves.clear();
    }

    // Calls the page switch directly, while the rig's tick() goes through the controller's timer
    // handler.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            pageSwitch.tick();
        }
    }

    // The rig is a base class and so is built before this member; `core` already exists here.
    PageSwitch& pageSwitch = core->pageSwitch;
};

TEST_F(PageSwitchTest, ATickBeforeThePagesTimeIsUpCountsAndAnimatesOnly) {
    loadThreeAfterTheFirst(3);

    pageSwitch.tick();

    EXPECT_EQ(cycle.elapsedSeconds(), 1);
    EXPECT_EQ(window.progressBar().value(), 1);
    EXPECT_EQ(animationSteps(), 1);
    EXPECT_THAT(pagesShown(), IsEmpty());
    EXPECT_TRUE(input.moves.empty());
}

TEST_F(PageSwitchTest, ATickWhileTheCycleIsBusyIsDroppedAndNotCounted) {
    loadThreeAfterTheFirst(2);
    {
        // The cycle is busy until the closing brace. Both ticks inside are lost, not saved up: the
        // tick after it brings the count to 1, not 3.
        const PageCycle::BusyScope busy(cycle);
        pageSwitch.tick();
        pageSwitch.tick();
    }
    EXPECT_EQ(cycle.elapsedSeconds(), 0);
    EXPECT_THAT(log.calls(), IsEmpty());

    pageSwitch.tick();
    EXPECT_EQ(cycle.elapsedSeconds(), 1);
}

TEST_F(PageSwitchTest, TheCycleIsBusyForTheWholeSwitch) {
    loadThreeAfterTheFirst(1);
    std::vector<bool> busyInside;
    // The hook runs while the browser is in a call, which is the only moment the test can look at
    // the cycle in mid-switch.
    browser().during = [&](const std::string&) { busyInside.push_back(cycle.busy()); };

    pageSwitch.tick();

    EXPECT_THAT(busyInside, ElementsAre(true));  // navigate
    EXPECT_FALSE(cycle.busy());
}

// A Failure in the switch drops the browser without quitting it and
// acquires one again; the switch then activates and sweeps as always, and
// the favorite that could not be shown is skipped.
TEST_F(PageSwitchTest, AFailedNavigationDropsTheBrowserAndAcquiresOneAgain) {
    loadThreeAfterTheFirst(1);
    auto first = automation.created.at(0);
    first->failing.insert("show");
    automation.windows.clear();  // the first browser is no longer found either

    pageSwitch.tick();

    EXPECT_FALSE(first->hasQuit);
    EXPECT_EQ(automation.created.size(), 2u);
    EXPECT_TRUE(session.hasBrowser());
    EXPECT_THAT(logOf({"setCaption", "new1", "runningBrowser", "createBrowser",
                       "new2 showStartPage", "trayIcon", "bringBrowserToFront"}),
                ElementsAre("setCaption Going to page 2", "new1 show http://example.test/2",
                            "runningBrowser", "createBrowser", "new2 showStartPage",
                            "bringBrowserToFront 1002"));
    EXPECT_EQ(input.moves.size(), 1u + 201u);
    EXPECT_EQ(tip(), "Velmora");

    pageSwitch.tick();
    EXPECT_EQ(automation.created.at(1)->addresses.back(), "http://example.test/3");
    EXPECT_EQ(tip(), "Velmora page 0");  // 3 is the last: the next is 1
}

TEST_F(PageSwitchTest, ARecoveryThatFindsNoBrowserShowsItsBoxAndTheNextSwitchTriesAgain) {
    loadThreeAfterTheFirst(1);
    browser().close();
    automation.failCreate = true;

    pageSwitch.tick();

    EXPECT_THAT(dialogs.messages, ElementsAre("Can't activate Explorer"));
    EXPECT_FALSE(session.hasBrowser());
    EXPECT_THAT(logOf({"bringBrowserToFront"}), ElementsAre("bringBrowserToFront 0"));
    EXPECT_EQ(cycle.currentFavorite(), 2);

    automation.failCreate = false;
    pageSwitch.tick();
    EXPECT_TRUE(session.hasBrowser());
    EXPECT_THAT(dialogs.messages, ElementsAre("Can't activate Explorer"));
}

// What the page does reaches the core through the browser's subscriber.
PageEvents& pageOf(fake::FakeBrowser& browser) {
    // Needs a browser that has a subscriber; the pointer is not checked.
    return *browser.events();
}

const PageTrouble kUnavailable{PageTroubleKind::HttpStatus, 503, {}};

TEST_F(PageSwitchTest, AFailedFavoriteIsLoadedAgainWithoutMovingTheCycle) {
    loadWith(15);
    ticks(15);
    ASSERT_THAT(pagesShown(), ElementsAre("2"));

    pageOf(browser()).onPageLoadFailed(kUnavailable);
    ticks(10);

    EXPECT_THAT(pagesShown(), ElementsAre("2", "2"));
    EXPECT_EQ(cycle.currentFavorite(), 2);
    EXPECT_EQ(cycle.elapsedSeconds(), 10);
    EXPECT_EQ(warnings.str(),
              "velmora: page 2 \"p00002\" (http://example.test/2) failed: HTTP 503; trying again "
              "in 10 s\n");
    // The try is no switch: no caption, no activation, no sweep.
    EXPECT_THAT(logOf({"setCaption", "bringBrowserToFront"}),
                ElementsAre("setCaption Going to page 2", "bringBrowserToFront 1001"));
}

TEST_F(PageSwitchTest, TheNextSwitchEndsTheTriesOfTheFavoriteBefore) {
    loadWith(15);
    ticks(15);
    pageOf(browser()).onPageLoadFailed(kUnavailable);
    ticks(10);
    pageOf(browser()).onPageLoadFailed(kUnavailable);  // 20 s more would pass the switch

    // Five ticks complete the 15 s of favorite 2 and bring 3; fifteen more bring 1, as the cycle
    // wraps around. A try left over from 2 would add an address to the list.
    ticks(5 + 15);

    EXPECT_THAT(pagesShown(), ElementsAre("2", "2", "3", "1"));
}

TEST_F(PageSwitchTest, ACrashedFavoriteIsLoadedAgainAtTheNextTick) {
    loadWith(15);
    ticks(15);

    pageOf(browser()).onRendererCrashed();
    EXPECT_THAT(pagesShown(), ElementsAre("2"));  // recorded until the tick
    pageSwitch.tick();

    EXPECT_THAT(pagesShown(), ElementsAre("2", "2"));
    // The tick that loads the page again still counts toward its time.
    EXPECT_EQ(cycle.elapsedSeconds(), 1);
}

TEST_F(PageSwitchTest, ACrashedFavoriteWhoseBrowserIsLostIsShownInTheBrowserAcquiredAgain) {
    loadWith(15);
    ticks(15);
    auto first = automation.created.at(0);
    first->failing.insert("show");
    automation.windows.clear();

    pageOf(*first).onRendererCrashed();
    pageSwitch.tick();

    ASSERT_EQ(automation.created.size(), 2u);
    EXPECT_EQ(automation.created.at(1)->addresses.back(), "http://example.test/2");
    EXPECT_EQ(cycle.currentFavorite(), 2);
}

TEST_F(PageSwitchTest, ATickWhileTheCycleIsBusyLeavesWhatThePageDidForLater) {
    loadWith(15);
    ticks(15);
    pageOf(browser()).onRendererCrashed();
    {
        const PageCycle::BusyScope busy(cycle);
        pageSwitch.tick();
    }
    EXPECT_THAT(pagesShown(), ElementsAre("2"));

    // The dropped tick did not use up the crash report, so the first free tick acts on it.
    pageSwitch.tick();
    EXPECT_THAT(pagesShown(), ElementsAre("2", "2"));
}

}  // namespace
}  // namespace velmora
