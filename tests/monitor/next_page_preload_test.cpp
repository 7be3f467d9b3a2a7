#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/monitor_rig.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The switch on the preloaded road, driven tick by tick: three favorites,
// starting after the first, so the first switch shows favorite 2.
class NextPagePreloadTest : public ::testing::Test, public test::MonitorRig {
protected:
    NextPagePreloadTest() : MonitorRig(SwitchRoad::Preloaded) {}

    std::vector<std::string> browserCalls() const {
        return logOf({"new1 prepare", "new1 showPrepared", "new1 show ", "new1 dropPrepared"});
    }
};

TEST_F(NextPagePreloadTest, TheNextPageStartsLoadingTenSecondsBeforeItsSwitchWhichShowsIt) {
    loadThreeAfterTheFirst(15);

    tick(4);
    EXPECT_THAT(browserCalls(), IsEmpty());
    tick();  // 10 seconds left
    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/2"));
    tick(9);
    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/2"));

    tick();
    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/2",
                                            "new1 showPrepared http://example.test/2"));
    EXPECT_THAT(pagesShown(), ElementsAre("2"));
    EXPECT_THAT(logOf({"setCaption"}), ElementsAre("setCaption Going to page 2"));
    EXPECT_EQ(tip(), "Velmora page 2");
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(NextPagePreloadTest,
       InACycleShorterThanTheLeadTheNextPageLoadsAtTheFirstTickAfterTheSwitch) {
    loadThreeAfterTheFirst(3);

    tick(3);
    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/2",
                                            "new1 showPrepared http://example.test/2"));
    tick();
    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/2",
                                            "new1 showPrepared http://example.test/2",
                                            "new1 prepare http://example.test/3"));
    tick(2);
    EXPECT_THAT(pagesShown(), ElementsAre("2", "3"));
}

TEST_F(NextPagePreloadTest, APageThatCouldNotBePreparedIsNavigatedToWithOneLineTheFirstTime) {
    loadThreeAfterTheFirst(2);
    browser().preparedTrouble = "the browser would not make a page: refused";

    tick(4);

    EXPECT_THAT(logOf({"new1 show "}),
                ElementsAre("new1 show http://example.test/2", "new1 show http://example.test/3"));
    EXPECT_THAT(pagesShown(), ElementsAre("2", "3"));
    EXPECT_EQ(warnings.str(),
              "velmora: the next page could not be loaded out of sight (the browser would not "
              "make a page: refused); it is shown by navigation instead\n");
}

TEST_F(NextPagePreloadTest, APrepareThatFailsLeavesTheSwitchToNavigateSilently) {
    loadThreeAfterTheFirst(2);
    browser().failing.insert("prepare");

    tick(2);

    EXPECT_THAT(logOf({"new1 show "}), ElementsAre("new1 show http://example.test/2"));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(NextPagePreloadTest, NextShowsThePreparedPageAndPreviousNavigatesAndDropsIt) {
    loadThreeAfterTheFirst(30);
    tick(20);  // favorite 2 prepared
    core->pageSwitch.switchNow();
    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/2",
                                            "new1 showPrepared http://example.test/2"));
    log.clear();

    tick(20);  // favorite 3 prepared
    cycle.stepBack(3);
    core->pageSwitch.switchNow();

    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/3",
                                            "new1 showPrepared http://example.test/1",
                                            "new1 show http://example.test/1"));
    EXPECT_TRUE(browser().prepared.empty());
    log.clear();
    tick(20);
    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/2"));
}

TEST_F(NextPagePreloadTest, PauseKeepsThePreparedPageForTheSwitchAfterStart) {
    loadThreeAfterTheFirst(12);
    tick(3);
    controller.onMenuClick(MenuEntry::Pause);
    ASSERT_TRUE(cycle.paused());
    controller.onMenuClick(MenuEntry::Pause);
    tick(9);

    EXPECT_THAT(browserCalls(), ElementsAre("new1 prepare http://example.test/2",
                                            "new1 showPrepared http://example.test/2"));
}

TEST_F(NextPagePreloadTest, AFailedSwitchDropsThePreparedPageWithTheBrowser) {
    loadThreeAfterTheFirst(12);
    tick(2);
    browser().failing.insert("showPrepared");

    tick(10);

    EXPECT_THAT(logOf({"new1 dropPrepared", "runningBrowser"}),
                ElementsAre("new1 dropPrepared", "runningBrowser"));
}

TEST_F(NextPagePreloadTest, APreparedFailureReachesTheHealerOfTheFavoriteShown) {
    loadThreeAfterTheFirst(12);
    tick(2);
    browser().during = [&](const std::string& operation) {
        if (operation == "showPrepared") {
            browser().events()->onPageLoadFailed({PageTroubleKind::HttpStatus, 503, {}});
        }
    };

    tick(10);
    browser().during = {};
    tick();

    EXPECT_THAT(warnings.str(),
                HasSubstr("page 2 \"p00002\" (http://example.test/2) failed: HTTP 503; trying "
                          "again in 10 s"));
    tick(8);
    EXPECT_THAT(logOf({"new1 show "}), IsEmpty());
    tick();
    EXPECT_THAT(logOf({"new1 show "}), ElementsAre("new1 show http://example.test/2"));
}

class NavigateRoadTest : public ::testing::Test, public test::MonitorRig {};

TEST_F(NavigateRoadTest, PreparesNothingAndNavigatesAtTheSwitch) {
    loadThreeAfterTheFirst(12);

    tick(12);

    EXPECT_THAT(logOf({"new1 prepare", "new1 showPrepared", "new1 show "}),
                ElementsAre("new1 show http://example.test/2"));
}

}  // namespace
}  // namespace velmora
