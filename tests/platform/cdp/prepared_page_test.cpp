/*
 * Checks that a window can load its next page in a background tab and switch to it later. The
 * tests call prepare, showPrepared and dropPrepared on one window, then look at the commands the
 * scripted browser received and at the pages it still has. Its messages wait in a queue, so
 * deliverAll stands wherever an answer or event has to arrive before the next step. Trouble while
 * preparing is not thrown by prepare but reported by the switch.
 */
#include "platform/cdp/prepared_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/cdp/remote_browser.h"
#include "platform/failure.h"
#include "support/scripted_browser.h"

namespace velmora {
namespace {

using cdp::Json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kNext = "http://127.0.0.1:1/next";

struct RecordingEvents : BrowserEvents {
    std::vector<std::string> pageEvents;
    void onPageLoaded() override { pageEvents.push_back("loaded"); }
    void onPageLoadFailed(const PageTrouble& trouble) override {
        pageEvents.push_back("failed " + std::to_string(trouble.status));
    }
    void onRendererCrashed() override { pageEvents.push_back("crashed"); }
    void onQuit() override { pageEvents.push_back("quit"); }
};

// One browser window showing page "A", subscribed to, that prepares pages.
class PreparedPageTest : public testing::Test {
protected:
    PreparedPageTest() {
        auto transport = std::make_unique<test::ScriptedBrowser>();
        // Taken before the transport is moved away. It points into the connection, which the
        // browser keeps alive.
        peer = transport.get();
        peer->pages = {{"A", "http://127.0.0.1:1/a", ""}};
        browser = cdp::RemoteBrowser::create(
            cdp::Connection::create(std::move(transport), std::chrono::seconds(10)));
        browser->start();
        window = browser->windows().at(0);
        window->setEvents(&events);
        // Takes in the answers to the subscription and then forgets the commands, so a test counts
        // only what it caused itself.
        peer->deliverAll();
        peer->sent.clear();
    }

    const std::string& shownTarget() const {
        return static_cast<cdp::PageWindow&>(*window).targetId();
    }
    std::vector<std::string> pageIds() const {
        std::vector<std::string> ids;
        for (const auto& page : peer->pages) {
            ids.push_back(page.targetId);
        }
        return ids;
    }
    // Answers a page's main document. The main frame has the id of its target, so for "made-1" the
    // event names frame "made-1" and arrives in session "session-made-1".
    void respond(const std::string& targetId, int status) {
        peer->event(
            "Network.responseReceived",
            {{"type", "Document"}, {"frameId", targetId}, {"response", {{"status", status}}}},
            "session-" + targetId);
        peer->deliverAll();
    }

    test::ScriptedBrowser* peer;
    std::shared_ptr<cdp::RemoteBrowser> browser;
    std::shared_ptr<Browser> window;
    RecordingEvents events;
};

TEST_F(PreparedPageTest, IsABlankBackgroundTabOfTheWindowShownWatchedBeforeItLoads) {
    window->prepare(kNext);
    peer->deliverAll();

    const auto made = peer->sentWith("Target.createTarget");
    ASSERT_THAT(made, SizeIs(1));
    EXPECT_EQ(made[0]["params"],
              Json::parse(R"({"url":"about:blank","newWindow":false,"background":true})"));
    // Only the new tab's session counts here. Both enable commands must precede the navigation, or
    // the first answers of the load could pass unheard.
    std::vector<std::string> order;
    for (const auto& command : peer->sent) {
        if (command.value("sessionId", "") == "session-made-1") {
            order.push_back(command["method"]);
        }
    }
    EXPECT_THAT(order, ElementsAre("Network.enable", "Inspector.enable", "Page.navigate"));
    EXPECT_EQ(peer->sentWith("Page.navigate").at(0)["params"]["url"], kNext);
    EXPECT_THAT(pageIds(), ElementsAre("A", "made-1"));
    EXPECT_EQ(shownTarget(), "A");
}

TEST_F(PreparedPageTest, ItsSwitchShowsItClosesThePageBeforeAndTheWindowFollowsIt) {
    window->prepare(kNext);
    peer->deliverAll();

    const PreparedSwitch result = window->showPrepared(kNext);
    peer->deliverAll();

    EXPECT_TRUE(result.shown);
    // An empty trouble together with shown means that the switch went through.
    EXPECT_EQ(result.trouble, "");
    EXPECT_EQ(peer->sentWith("Target.activateTarget").at(0)["params"]["targetId"], "made-1");
    EXPECT_THAT(pageIds(), ElementsAre("made-1"));
    EXPECT_EQ(shownTarget(), "made-1");
    // The page closed on purpose is no crash; the page shown is the one heard.
    EXPECT_THAT(events.pageEvents, IsEmpty());
    // The subscription was made while "A" was shown, and now it reports on "made-1" without being
    // renewed.
    respond("made-1", 500);
    EXPECT_THAT(events.pageEvents, ElementsAre("failed 500"));
}

TEST_F(PreparedPageTest, HowItsLoadWentBeforeItsSwitchIsToldAsItIsShown) {
    window->prepare(kNext);
    peer->deliverAll();
    // Two answers arrive while the page is still hidden. Only the last one counts at the switch,
    // so 200 followed by 503 is told as one failure.
    respond("made-1", 200);
    respond("made-1", 503);
    EXPECT_THAT(events.pageEvents, IsEmpty());

    window->showPrepared(kNext);

    // Read without deliverAll in between, so the outcome is told within showPrepared itself.
    EXPECT_THAT(events.pageEvents, ElementsAre("failed 503"));
}

TEST_F(PreparedPageTest, TheBrowserFoundAgainIsDrivenInThePageShownNotInAnOlderOne) {
    // Opened before the prepared tab, so after the switch the browser has "U" and then "made-1".
    // The page shown must still come first in the list, or a caller taking the first window would
    // navigate the user's own tab.
    peer->openPage({"U", "http://127.0.0.1:1/users-own", ""});
    window->prepare(kNext);
    peer->deliverAll();
    window->showPrepared(kNext);
    peer->deliverAll();

    const auto windows = browser->windows();

    ASSERT_THAT(windows, SizeIs(2));
    EXPECT_EQ(static_cast<cdp::PageWindow&>(*windows[0]).targetId(), "made-1");
}

TEST_F(PreparedPageTest, ManySwitchesKeepAtMostTwoPages) {
    for (int i = 0; i < 20; ++i) {
        window->prepare(kNext);
        peer->deliverAll();
        // The shown page and one prepared tab make two. If a switch left the old page open, twenty
        // rounds would end with 21 pages.
        EXPECT_LE(peer->pages.size(), 2u);
        ASSERT_TRUE(window->showPrepared(kNext).shown);
        peer->deliverAll();
        EXPECT_THAT(peer->pages, SizeIs(1));
    }
}

struct TroubleCase {
    const char* name;
    void (*arrange)(test::ScriptedBrowser&);
    const char* trouble;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const TroubleCase& c, std::ostream* out) {
    *out << c.name;
}

class PreparedPageTrouble : public PreparedPageTest,
                            public testing::WithParamInterface<TroubleCase> {};

TEST_P(PreparedPageTrouble, IsToldAtItsSwitchWithNothingShownAndNoTabLeft) {
    // Arranged before prepare, because the commands that are to go wrong are sent from there on.
    GetParam().arrange(*peer);
    window->prepare(kNext);
    peer->deliverAll();

    const PreparedSwitch result = window->showPrepared(kNext);
    peer->deliverAll();

    EXPECT_FALSE(result.shown);
    EXPECT_THAT(result.trouble, HasSubstr(GetParam().trouble));
    EXPECT_THAT(pageIds(), ElementsAre("A"));
    EXPECT_EQ(shownTarget(), "A");
    // Each of these troubles strikes before the address is loaded, so the server never sees a
    // request for a page that is not shown.
    EXPECT_THAT(peer->sentWith("Page.navigate"), IsEmpty());
}

// The fake names its first new tab "made-1", which is why that id can be given in advance. The
// part of a message after the colon is the browser's own error text.
INSTANTIATE_TEST_SUITE_P(
    Table, PreparedPageTrouble,
    testing::Values(
        TroubleCase{"InAnotherWindow",
                    [](test::ScriptedBrowser& peer) { peer.inOtherWindow = {"made-1"}; },
                    "the browser opened the page in another window"},
        TroubleCase{"TabRefused",
                    [](test::ScriptedBrowser& peer) { peer.refused = {"Target.createTarget"}; },
                    "the browser would not make a page: No target with given id found"},
        TroubleCase{"WindowUnknown",
                    [](test::ScriptedBrowser& peer) {
                        peer.oddAnswers["Browser.getWindowForTarget"] =
                            Json::parse(R"({"error":{"message":"no window"}})");
                    },
                    "the browser did not say which window shows the page: no window"},
        TroubleCase{"NoTabYet",
                    [](test::ScriptedBrowser& peer) { peer.unanswered = {"Target.createTarget"}; },
                    "the browser had not made the page by its switch"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PreparedPageTest, ASwitchToAnotherAddressClosesItAndShowsNothing) {
    window->prepare(kNext);
    peer->deliverAll();

    const PreparedSwitch result = window->showPrepared("http://127.0.0.1:1/other");
    peer->deliverAll();

    EXPECT_FALSE(result.shown);
    // A different address is no trouble, only a prepared page that no longer fits. The caller sees
    // shown as false with no reason given.
    EXPECT_EQ(result.trouble, "");
    EXPECT_THAT(pageIds(), ElementsAre("A"));
}

TEST_F(PreparedPageTest, PreparingAgainDroppingAndLettingGoOfTheWindowCloseIt) {
    window->prepare(kNext);
    peer->deliverAll();
    window->prepare("http://127.0.0.1:1/later");
    peer->deliverAll();
    // The second prepare replaced the first tab, so "made-1" is gone and only "made-2" is left
    // beside the shown page.
    EXPECT_THAT(pageIds(), ElementsAre("A", "made-2"));

    window->dropPrepared();
    EXPECT_THAT(pageIds(), ElementsAre("A"));

    window->prepare(kNext);
    peer->deliverAll();
    // Dropping the window must close its tab too. The fixture still holds the browser, so the
    // connection is there to carry the command.
    window.reset();
    peer->deliverAll();
    EXPECT_THAT(pageIds(), ElementsAre("A"));
}

TEST_F(PreparedPageTest, ARefusedActivationIsTroubleAndAGoneBrowserAFailure) {
    window->prepare(kNext);
    peer->deliverAll();
    // A refusal is an answer and comes back as trouble, with the tab closed. No answer at all
    // means the browser cannot be reached, and that is thrown.
    peer->refused = {"Target.activateTarget"};
    EXPECT_THAT(window->showPrepared(kNext).trouble, HasSubstr("would not show"));
    peer->deliverAll();
    EXPECT_THAT(pageIds(), ElementsAre("A"));

    peer->refused.clear();
    window->prepare(kNext);
    peer->deliverAll();
    peer->unanswered = {"Target.activateTarget"};
    EXPECT_THROW(window->showPrepared(kNext), Failure);
}

TEST_F(PreparedPageTest, ABrowserGoneMeanwhileLeavesNothingToDo) {
    window->prepare(kNext);
    // The connection ends while the answers to prepare are still on their way.
    peer->hangUp();
    peer->deliverAll();

    EXPECT_THROW(window->prepare(kNext), Failure);
    // Dropping has to stay silent with the browser gone, since it has nothing left to close. The
    // calls around it need the browser and throw.
    window->dropPrepared();
    EXPECT_THROW(window->showPrepared(kNext), Failure);
}

}  // namespace
}  // namespace velmora
