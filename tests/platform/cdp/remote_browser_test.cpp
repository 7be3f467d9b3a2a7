/*
 * Checks the protocol connection, the browser built on it and the watch over a single page, all
 * against a scripted peer. The fixtures build on each other: ConnectionTest holds the bare
 * connection, RemoteBrowserTest hands it to a started browser with pages "A" and "B", and
 * PageWatchTest subscribes to "B". Events and hang-ups wait in the peer until they are delivered,
 * so a test can line up several and then let them arrive in order. Malformed input may cost a call
 * or an event, but must not end the program or the connection.
 */
#include "platform/cdp/remote_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/scripted_browser.h"

namespace velmora {
namespace {

using cdp::Json;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Counts the events a browser raises.
struct RecordingEvents : BrowserEvents {
    // Kept apart from the page events, so a test can tell a lost page from a lost browser.
    int quits = 0;
    // What the page did: "loaded", "crashed", "failed HTTP 503",
    // "failed net::ERR_CONNECTION_REFUSED".
    std::vector<std::string> pageEvents;
    void onPageLoaded() override { pageEvents.push_back("loaded"); }
    void onPageLoadFailed(const PageTrouble& trouble) override {
        pageEvents.push_back(trouble.kind == PageTroubleKind::HttpStatus
                                 ? "failed HTTP " + std::to_string(trouble.status)
                                 : "failed " + trouble.error);
    }
    void onRendererCrashed() override { pageEvents.push_back("crashed"); }
    void onQuit() override { ++quits; }
};

class ConnectionTest : public testing::Test {
protected:
    ConnectionTest() {
        auto transport = std::make_unique<test::ScriptedBrowser>();
        // The connection owns the transport from the next line on. This pointer is valid only
        // while that connection lives.
        peer = transport.get();
        connection = cdp::Connection::create(std::move(transport), std::chrono::seconds(10));
    }

    test::ScriptedBrowser* peer;
    std::shared_ptr<cdp::Connection> connection;
};

TEST_F(ConnectionTest, NumbersCommandsAndReturnsTheirResults) {
    EXPECT_EQ(connection->call("Browser.getVersion")["product"], "Chrome/156.0.8078.149");
    connection->call("Page.enable", Json::object(), "S1");

    // Ids start at 1 and rise across sessions, so the command for "S1" gets 2 and not a count of
    // its own. A command without a session leaves the sessionId field out altogether.
    ASSERT_THAT(peer->sent, SizeIs(2));
    EXPECT_EQ(peer->sent[0], Json::parse(R"({"id":1,"method":"Browser.getVersion","params":{}})"));
    EXPECT_EQ(peer->sent[1],
              Json::parse(R"({"id":2,"method":"Page.enable","params":{},"sessionId":"S1"})"));
}

// One way for a call to go wrong, with the kind and the exact text the caller gets.
struct CallFailureCase {
    const char* name;
    void (*arrange)(test::ScriptedBrowser&);
    FailureKind kind;
    const char* description;
};

// Names the case in test output.
void PrintTo(const CallFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class CallFailure : public ConnectionTest, public testing::WithParamInterface<CallFailureCase> {};

TEST_P(CallFailure, BecomesAFailureThatSaysWhy) {
    GetParam().arrange(*peer);
    // Caught by hand because both the kind and the text are compared.
    try {
        connection->call("Page.enable");
        FAIL() << "the call must fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), GetParam().kind);
        EXPECT_STREQ(failure.what(), GetParam().description);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CallFailure,
    testing::Values(
        CallFailureCase{"Refused",
                        [](test::ScriptedBrowser& peer) { peer.refused = {"Page.enable"}; },
                        kAutomationError, "Page.enable failed: No target with given id found"},
        CallFailureCase{"Unanswered",
                        [](test::ScriptedBrowser& peer) { peer.unanswered = {"Page.enable"}; },
                        kBrowserUnavailable, "The browser did not answer Page.enable in time"},
        CallFailureCase{"HungUpMeanwhile",
                        [](test::ScriptedBrowser& peer) {
                            // The hang-up is still undelivered when the call begins, so the
                            // connection learns of it while waiting for the answer.
                            peer.unanswered = {"Page.enable"};
                            peer.hangUp();
                        },
                        kBrowserUnavailable, "The browser's connection closed during Page.enable"},
        CallFailureCase{"AlreadyClosed",
                        [](test::ScriptedBrowser& peer) {
                            // Here the close is taken in before the call, which therefore fails at
                            // once and with a different text from the case above.
                            peer.hangUp();
                            peer.deliverAll();
                        },
                        kBrowserUnavailable, "The browser's connection is closed (Page.enable)"}),
    [](const auto& info) { return info.param.name; });

struct OddAnswerCase {
    const char* name;
    const char* answer;
};

// Names the case in test output.
void PrintTo(const OddAnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class OddAnswer : public ConnectionTest, public testing::WithParamInterface<OddAnswerCase> {};

TEST_P(OddAnswer, IsAFailureOfTheCallAndNothingElse) {
    // Only this one method is answered oddly. Page.enable below keeps its normal answer and shows
    // that the connection still works.
    peer->oddAnswers["Browser.getVersion"] = Json::parse(GetParam().answer);
    EXPECT_THROW(connection->call("Browser.getVersion"), Failure);
    // The connection goes on as before.
    EXPECT_EQ(connection->call("Page.enable"), Json::object());
}

// The cases spoil the error, its message or the result. An empty object is a valid result, as the
// Page.enable call shows, but a missing one is not.
INSTANTIATE_TEST_SUITE_P(Table, OddAnswer,
                         testing::Values(OddAnswerCase{"ErrorAsText", R"({"error":"refused"})"},
                                         OddAnswerCase{"ErrorAsNumber", R"({"error":7})"},
                                         OddAnswerCase{"ErrorMessageAsNumber",
                                                       R"({"error":{"message":7}})"},
                                         OddAnswerCase{"ResultAsText", R"({"result":"x"})"},
                                         OddAnswerCase{"ResultAsArray", R"({"result":[1]})"},
                                         OddAnswerCase{"NoResult", R"({"other":{}})"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ConnectionTest, TextThatIsNotUtf8IsAFailureOfTheCall) {
    // The byte E9 opens a three-byte sequence in UTF-8 and nothing follows it, so the text cannot
    // be written as JSON. The caller must see a Failure and not the JSON library's own exception.
    EXPECT_THROW(connection->call("Page.navigate", {{"url", "caf\xE9"}}), Failure);
    EXPECT_EQ(connection->call("Page.enable"), Json::object());
}

TEST_F(ConnectionTest, EventsWithFieldsOfTheWrongTypeAreDropped) {
    int seen = 0;
    connection->on("Page.loadEventFired", {}, [&](const Json& params) {
        ++seen;
        // A handler that reads carelessly is still no end of the program.
        params.at("n").get<std::string>();
    });
    // The first three messages all reach the handler, which counts and then throws, because "n" is
    // a number or is not there to be read. The connection has to catch that each time. A sessionId
    // that is not text is treated as none, and the last message has no method and so is no event.
    peer->rawMessage(R"({"method":"Page.loadEventFired","params":{"n":1}})");
    peer->rawMessage(R"({"method":"Page.loadEventFired","params":"x"})");
    peer->rawMessage(R"({"method":"Page.loadEventFired","sessionId":5,"params":{}})");
    peer->rawMessage(R"({"id":1.5,"result":{}})");
    EXPECT_NO_THROW(peer->deliverAll());
    EXPECT_EQ(seen, 3);
}

TEST_F(ConnectionTest, RoutesEventsByMethodAndSession) {
    std::vector<std::string> seen;
    connection->on("Page.loadEventFired", "S1",
                   [&](const Json& p) { seen.push_back("S1 " + p.dump()); });
    // An empty session stands for events that carry no sessionId. It is not a catch-all: the event
    // of "S2" below finds no handler and is dropped.
    connection->on("Page.loadEventFired", {},
                   [&](const Json& p) { seen.push_back("browser " + p.dump()); });

    peer->event("Page.loadEventFired", {{"n", 1}}, "S1");
    peer->event("Page.loadEventFired", {{"n", 2}}, "S2");
    peer->event("Page.loadEventFired", {{"n", 3}});
    peer->event("Page.frameNavigated", {{"n", 4}}, "S1");
    peer->deliverAll();

    EXPECT_THAT(seen, ElementsAre(R"(S1 {"n":1})", R"(browser {"n":3})"));
}

TEST_F(ConnectionTest, IgnoresMessagesThatAreNotProtocolMessages) {
    // Subscribed only to fail the test if junk is taken for an event.
    connection->on("Page.loadEventFired", {}, [](const Json&) { ADD_FAILURE(); });
    // The list runs from text that is no JSON to well-formed objects with a wrong id or method. Id
    // 99 belongs to no command sent, so its result has no one waiting for it.
    for (const char* junk : {"", "not json", "[1,2]", R"({"id":"x"})", R"({"id":99,"result":{}})",
                             R"({"method":7})", R"({"params":{}})"}) {
        peer->rawMessage(junk);
    }
    peer->deliverAll();
    EXPECT_EQ(connection->call("Browser.getVersion")["product"], "Chrome/156.0.8078.149");
}

TEST_F(ConnectionTest, AnEventHandlerMayDropTheLastOwnerOfTheConnection) {
    // The handler releases the only owner while the connection is still delivering to it, so the
    // connection must stay alive until that delivery returns.
    connection->on("Inspector.detached", {}, [&](const Json&) { connection.reset(); });
    peer->event("Inspector.detached", Json::object());
    // Already queued when the first event drops the connection, so delivery also has to cope with
    // an event whose receiver is gone.
    peer->event("Inspector.detached", Json::object());
    peer->deliverAll();
    EXPECT_EQ(connection, nullptr);
}

class RemoteBrowserTest : public ConnectionTest {
protected:
    RemoteBrowserTest() {
        peer->pages = {{"A", "chrome://newtab/", ""}, {"B", "http://127.0.0.1:1/b", ""}};
        browser = cdp::RemoteBrowser::create(connection);
        // Leaves the browser as the only owner, so a test that lets go of the browser really frees
        // the connection, and the peer with it.
        connection.reset();
        browser->start();
        // The commands sent by start are forgotten, so the counts in the tests begin at zero.
        peer->sent.clear();
    }

    // Finds the window of one target by asking the browser for its current list, or gives nullptr
    // when the target is not in it. The cast is needed because the list holds plain Browser
    // pointers and the target id belongs to PageWindow.
    std::shared_ptr<Browser> windowOf(const std::string& targetId) {
        for (auto& window : browser->windows()) {
            if (static_cast<cdp::PageWindow&>(*window).targetId() == targetId) {
                return window;
            }
        }
        return nullptr;
    }

    std::shared_ptr<cdp::RemoteBrowser> browser;
    RecordingEvents events;
};

TEST_F(RemoteBrowserTest, ListsItsPagesInTheOrderReportedAndKnowsItsProcess) {
    // Opened after the start, so the browser knows it from an event and not from its first look.
    // It joins at the end.
    peer->openPage({"C", "about:blank", ""});
    peer->deliverAll();

    std::vector<std::string> ids;
    for (const auto& window : browser->windows()) {
        ids.push_back(static_cast<cdp::PageWindow&>(*window).targetId());
        EXPECT_EQ(window->processId(), test::ScriptedBrowser::kProcessId);
    }
    EXPECT_THAT(ids, ElementsAre("A", "B", "C"));
}

TEST_F(RemoteBrowserTest, NavigatesWithTheAddressAsAJsonStringAndDoesNotWaitForThePage) {
    // Holds what a JSON string must escape (quote, backslash, newline) and UTF-8 of two and three
    // bytes. The literal is split before the "e" because that letter is a hex digit and would
    // otherwise be read as part of the escape \x9F.
    const std::string address =
        "http://127.0.0.1:1/q?a=\"quoted\"&b=back\\slash&c=new\nline&d=Gr\xC3\xBC\xC3\x9F"
        "e\xE2\x82\xAC";
    // If show waited for the navigation to be answered, it would fail here as it does when the
    // target's info is not answered.
    peer->unanswered = {"Page.navigate"};

    windowOf("B")->show(address);

    const auto navigations = peer->sentWith("Page.navigate");
    ASSERT_THAT(navigations, SizeIs(1));
    EXPECT_EQ(navigations[0]["params"]["url"], address);
    EXPECT_EQ(navigations[0]["sessionId"], "session-B");
    // The comparison above works on parsed values, so the escapes are looked for in the serialized
    // text.
    EXPECT_NE(navigations[0].dump().find(R"(\"quoted\")"), std::string::npos);
    EXPECT_NE(navigations[0].dump().find(R"(new\nline)"), std::string::npos);
}

struct AddressCase {
    const char* name;
    const char* address;
    const char* sent;
};

// Names the case in test output.
void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.name;
}

// Checks the repair of addresses with stray bytes: a byte that is not part of valid UTF-8 becomes
// a percent escape, so the command can still be written as JSON.
class AddressBytes : public RemoteBrowserTest, public testing::WithParamInterface<AddressCase> {};

TEST_P(AddressBytes, ThatAreNotUtf8ArePercentEncodedAndNothingElseChanges) {
    windowOf("B")->show(GetParam().address);
    const auto navigations = peer->sentWith("Page.navigate");
    ASSERT_THAT(navigations, SizeIs(1));
    EXPECT_EQ(navigations[0]["params"]["url"], GetParam().sent);
}

// "Latin1" also carries %41, which must neither be decoded nor turned into %2541. "Overlong" is a
// two-byte spelling of the slash, "Surrogate" spells U+D800, and "BeyondUnicode" spells U+110000,
// one past the last code point. UTF-8 forbids all three, so each of their bytes is escaped
// separately.
INSTANTIATE_TEST_SUITE_P(
    Table, AddressBytes,
    testing::Values(
        AddressCase{"Latin1", "http://host/caf\xE9.html?q=%41", "http://host/caf%E9.html?q=%41"},
        AddressCase{"Utf8Kept", "http://host/caf\xC3\xA9\xF0\x9F\x98\x80",
                    "http://host/caf\xC3\xA9\xF0\x9F\x98\x80"},
        AddressCase{"CutShort", "http://host/\xC3", "http://host/%C3"},
        AddressCase{"Overlong", "http://host/\xC0\xAF", "http://host/%C0%AF"},
        AddressCase{"Surrogate", "http://host/\xED\xA0\x80", "http://host/%ED%A0%80"},
        AddressCase{"BeyondUnicode", "http://host/\xF4\x90\x80\x80", "http://host/%F4%90%80%80"}),
    [](const auto& info) { return info.param.name; });

struct OddBrowserCase {
    const char* name;
    const char* method;
    const char* answer;
};

// Names the case in test output.
void PrintTo(const OddBrowserCase& c, std::ostream* out) {
    *out << c.name;
}

class OddBrowser : public ConnectionTest, public testing::WithParamInterface<OddBrowserCase> {};

TEST_P(OddBrowser, FailsToStartWithAFailureOnly) {
    peer->pages = {{"A", "chrome://newtab/", ""}};
    // Must be set before start, which is where the browser is asked for its version and told to
    // report its targets.
    peer->oddAnswers[GetParam().method] = Json::parse(GetParam().answer);
    auto browser = cdp::RemoteBrowser::create(connection);
    EXPECT_THROW(browser->start(), Failure);
}

// The start depends on a product given as text and on an object as the answer to discovery.
// Without either there is no browser to work with, so these cases fail where other odd fields are
// tolerated.
INSTANTIATE_TEST_SUITE_P(
    Table, OddBrowser,
    testing::Values(OddBrowserCase{"ProductAsNumber", "Browser.getVersion",
                                   R"({"result":{"product":1}})"},
                    OddBrowserCase{"NoProduct", "Browser.getVersion", R"({"result":{}})"},
                    OddBrowserCase{"RefusedAsText", "Browser.getVersion", R"({"error":"refused"})"},
                    OddBrowserCase{"DiscoveryAnsweredWithText", "Target.setDiscoverTargets",
                                   R"({"result":"x"})"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RemoteBrowserTest, OddFieldsInItsAnswersAndEventsAreNoEndOfTheProgram) {
    peer->oddAnswers["SystemInfo.getProcessInfo"] =
        Json::parse(R"({"result":{"processInfo":"x"}})");
    peer->oddAnswers["Browser.getWindowForTarget"] =
        Json::parse(R"({"result":{"windowId":"w","bounds":[]}})");
    // Answers that only describe the browser fall back to a default: an unreadable process id
    // becomes 0, and a window of unknown state counts as visible.
    EXPECT_EQ(windowOf("A")->processId(), 0);
    EXPECT_EQ(windowOf("A")->visible(), true);

    for (
        const char* event :
        {R"({"method":"Target.targetCreated","params":{"targetInfo":"x"}})",
         R"({"method":"Target.targetCreated","params":{"targetInfo":{"type":"page","targetId":5}}})",
         R"({"method":"Target.targetInfoChanged","params":{"targetInfo":{"targetId":"A","url":1}}})",
         R"({"method":"Target.targetDestroyed","params":{"targetId":[]}})",
         R"({"method":"Target.detachedFromTarget","params":{"sessionId":{}}})"}) {
        peer->rawMessage(event);
    }
    EXPECT_NO_THROW(peer->deliverAll());
    // The malformed events neither added a page nor removed one. The numeric url sent for "A" is
    // ignored too, so the address known before stays.
    EXPECT_THAT(browser->windows(), SizeIs(2));
    EXPECT_EQ(static_cast<cdp::PageWindow&>(*windowOf("A")).locationUrl(), "chrome://newtab/");

    // There is no default for a session id. Without one the page cannot be driven, so this odd
    // answer does become a Failure.
    peer->oddAnswers["Target.attachToTarget"] = Json::parse(R"({"result":{"sessionId":5}})");
    EXPECT_THROW(windowOf("A")->show("http://127.0.0.1:1/"), Failure);
}

TEST_F(RemoteBrowserTest, APageDestroyedBeforeItsSessionDetachesIsForgottenCleanly) {
    // Called on "A" but it covers every page, so "B" gets a session with a dialog handler, which
    // the events below must then clear away.
    windowOf("A")->suppressDialogs();
    peer->event("Target.targetDestroyed", {{"targetId", "B"}});
    // Arrives for a page already forgotten. A dialog reported for that session afterwards must
    // find no handler, so no command is sent for it.
    peer->event("Target.detachedFromTarget", {{"sessionId", "session-B"}, {"targetId", "B"}});
    peer->deliverAll();
    peer->sent.clear();

    peer->event("Page.javascriptDialogOpening", {{"type", "alert"}}, "session-B");
    peer->deliverAll();

    EXPECT_THAT(peer->sent, IsEmpty());
    EXPECT_THAT(browser->windows(), SizeIs(1));
}

TEST_F(RemoteBrowserTest, NavigatingAClosedWindowOrAMuteBrowserFails) {
    auto window = windowOf("B");
    peer->closePage("B");
    peer->deliverAll();
    // The window object outlives its page. It must report the loss instead of navigating some
    // other page.
    EXPECT_THROW(window->show("http://127.0.0.1:1/"), Failure);

    // The target's info is asked for first, so a mute browser is noticed before the address is
    // sent. That is why neither attempt leaves a Page.navigate behind.
    peer->unanswered = {"Target.getTargetInfo"};
    EXPECT_THROW(windowOf("A")->show("http://127.0.0.1:1/"), Failure);
    EXPECT_THAT(peer->sentWith("Page.navigate"), IsEmpty());
}

TEST_F(RemoteBrowserTest, GoesHomeToTheStartPage) {
    windowOf("B")->showStartPage();
    EXPECT_EQ(peer->sentWith("Page.navigate").at(0)["params"]["url"], "chrome://newtab/");
}

// One window state, whether it counts as visible, and whether setVisible(true) has to send a
// change for it.
struct VisibilityCase {
    const char* windowState;
    bool visible;
    bool restores;
};

// Names the case in test output.
void PrintTo(const VisibilityCase& c, std::ostream* out) {
    *out << c.windowState;
}

class Visibility : public RemoteBrowserTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(Visibility, IsTrueUnlessMinimizedAndShowingOnlyRestoresAMinimizedWindow) {
    peer->windowState = GetParam().windowState;
    auto window = windowOf("A");

    EXPECT_EQ(window->visible(), GetParam().visible);
    window->setVisible(true);

    const auto changes = peer->sentWith("Browser.setWindowBounds");
    // Only a minimized window is set to "normal". Sending the same to a maximized or fullscreen
    // one would take it out of that state.
    if (GetParam().restores) {
        ASSERT_THAT(changes, SizeIs(1));
        EXPECT_EQ(changes[0]["params"],
                  Json::parse(R"({"windowId":7,"bounds":{"windowState":"normal"}})"));
    } else {
        EXPECT_THAT(changes, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Visibility,
                         testing::Values(VisibilityCase{"normal", true, false},
                                         VisibilityCase{"maximized", true, false},
                                         VisibilityCase{"fullscreen", true, false},
                                         VisibilityCase{"minimized", false, true}),
                         [](const auto& info) { return info.param.windowState; });

TEST_F(RemoteBrowserTest, OnceSilentEveryDialogOfEveryPageIsDismissedNewPagesToo) {
    windowOf("A")->suppressDialogs();
    // Opened after the dialogs were silenced, so the setting has to be remembered and applied to
    // pages that come later.
    peer->openPage({"C", "about:blank", ""});
    peer->deliverAll();
    for (const char* session : {"session-A", "session-B", "session-C"}) {
        peer->event("Page.javascriptDialogOpening", {{"type", "alert"}}, session);
    }
    peer->deliverAll();

    // Dialog events are sent only where the Page domain is enabled, which makes one command each
    // for "A", "B" and "C".
    EXPECT_THAT(peer->sentWith("Page.enable"), SizeIs(3));
    const auto answers = peer->sentWith("Page.handleJavaScriptDialog");
    ASSERT_THAT(answers, SizeIs(3));
    for (const auto& answer : answers) {
        EXPECT_EQ(answer["params"], Json::parse(R"({"accept":false})"));
    }
    // The answer must go to the session whose dialog opened, as another page has no such dialog to
    // close.
    EXPECT_EQ(answers[2]["sessionId"], "session-C");
}

TEST_F(RemoteBrowserTest, AClosedPageLeavesNoRouteForItsSessionBehind) {
    // Gives "B" a session with a dialog handler. Without that, the event below would go unheard
    // anyway and prove nothing.
    windowOf("A")->suppressDialogs();
    peer->closePage("B");
    peer->deliverAll();
    peer->sent.clear();

    peer->event("Page.javascriptDialogOpening", {{"type", "alert"}}, "session-B");
    peer->deliverAll();

    EXPECT_THAT(peer->sent, IsEmpty());
}

TEST_F(RemoteBrowserTest, DialogsAreLeftAloneUntilSilent) {
    peer->event("Page.javascriptDialogOpening", {{"type", "alert"}}, "session-A");
    peer->deliverAll();
    EXPECT_THAT(peer->sent, IsEmpty());
}

TEST_F(RemoteBrowserTest, APageOpeningAWindowIsLeftAlone) {
    auto window = windowOf("B");
    window->setEvents(&events);

    // The last field names "B" as the page that opened this one.
    peer->openPage({"C", "http://127.0.0.1:1/popup", "B"});
    peer->deliverAll();

    EXPECT_THAT(peer->sentWith("Target.closeTarget"), IsEmpty());
    EXPECT_THAT(browser->windows(), SizeIs(3));
    EXPECT_EQ(events.quits, 0);
}

// One way for a browser to end. It gets both the peer and the browser, since the end may come from
// either side.
struct QuitCase {
    const char* name;
    void (*happen)(test::ScriptedBrowser&, cdp::RemoteBrowser&);
};

// Names the case in test output.
void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.name;
}

class QuitEvent : public RemoteBrowserTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuitEvent, IsRaisedOnceAndLaterCallsFail) {
    auto window = windowOf("A");
    window->setEvents(&events);

    GetParam().happen(*peer, *browser);
    // Some of the cases only queue their event, so the end is noticed here.
    peer->deliverAll();
    // Reports the end once more, as happens when the process and the connection both go. The
    // subscriber must still hear a single quit.
    browser->goneAway();

    EXPECT_EQ(events.quits, 1);
    EXPECT_THROW(window->processId(), Failure);
    // A browser that has ended throws instead of returning an empty list, so a caller cannot
    // mistake it for one without windows.
    EXPECT_THROW(browser->windows(), Failure);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuitEvent,
    testing::Values(
        QuitCase{"ConnectionCloses",
                 [](test::ScriptedBrowser& peer, cdp::RemoteBrowser&) { peer.hangUp(); }},
        QuitCase{"ProcessEnds",
                 [](test::ScriptedBrowser&, cdp::RemoteBrowser& browser) { browser.goneAway(); }},
        QuitCase{"LastPageCloses",
                 [](test::ScriptedBrowser& peer, cdp::RemoteBrowser&) {
                     // The connection stays open in this case. A browser with no page left is
                     // taken to have quit, while closing "B" alone is not enough.
                     peer.closePage("B");
                     peer.closePage("A");
                 }},
        QuitCase{"QuitCalled", [](test::ScriptedBrowser&,
                                  cdp::RemoteBrowser& browser) { browser.windows()[0]->quit(); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(RemoteBrowserTest, ClosingOnePageOfSeveralIsNoQuit) {
    windowOf("A")->setEvents(&events);
    peer->closePage("B");
    peer->deliverAll();
    EXPECT_EQ(events.quits, 0);
}

TEST_F(RemoteBrowserTest, AQuitSubscriberMayDropEveryWindowOfTheBrowser) {
    auto window = windowOf("A");
    // Lets go of the window and of the browser from inside the quit event, which leaves the code
    // raising the event without its last outside owners.
    struct DroppingEvents : RecordingEvents {
        std::shared_ptr<Browser>* held = nullptr;
        std::shared_ptr<cdp::RemoteBrowser>* browser = nullptr;
        void onQuit() override {
            // Counted first, so a second quit would show up even though the owners are gone by
            // then.
            RecordingEvents::onQuit();
            (*held)->setEvents(nullptr);
            // The window goes after it was unsubscribed and before the browser, so no further
            // event can reach this object through it.
            held->reset();
            browser->reset();
        }
    } dropping;
    dropping.held = &window;
    dropping.browser = &browser;
    window->setEvents(&dropping);

    peer->hangUp();
    peer->deliverAll();

    EXPECT_EQ(dropping.quits, 1);
    EXPECT_EQ(window, nullptr);
}

TEST_F(RemoteBrowserTest, DroppedWindowsHearNothing) {
    auto window = windowOf("A");
    window->setEvents(&events);
    window->setEvents(nullptr);
    peer->hangUp();
    peer->deliverAll();
    EXPECT_EQ(events.quits, 0);
}

// A window whose page is watched: its holder subscribed to it.
class PageWatchTest : public RemoteBrowserTest {
protected:
    // Subscribing is what starts the watch. The commands it sends are not cleared here, because
    // the first test below reads them.
    PageWatchTest() {
        window = windowOf("B");
        window->setEvents(&events);
        peer->deliverAll();
    }

    // The main frame (the page target's own id) starts loading a document.
    void documentRequested(const std::string& requestId, const std::string& frameId = "B") {
        peer->event("Network.requestWillBeSent",
                    {{"requestId", requestId}, {"frameId", frameId}, {"type", "Document"}},
                    "session-B");
    }
    // The request id is fixed and was never announced by documentRequested, so a status is judged
    // by type and frame alone.
    void response(const std::string& type, const std::string& frameId, int status) {
        peer->event("Network.responseReceived",
                    {{"requestId", "R9"},
                     {"frameId", frameId},
                     {"type", type},
                     {"response", {{"url", "http://127.0.0.1:1/b"}, {"status", status}}}},
                    "session-B");
    }
    // A failure names only its request and no frame. It can be tied to the page only if
    // documentRequested announced the same id before.
    void loadingFailed(const std::string& requestId, const std::string& error,
                       bool canceled = false) {
        peer->event("Network.loadingFailed",
                    {{"requestId", requestId},
                     {"type", "Document"},
                     {"errorText", error},
                     {"canceled", canceled}},
                    "session-B");
    }

    std::shared_ptr<Browser> window;
};

TEST_F(PageWatchTest, AsksForNetworkAndInspectorEventsOfThePageWithoutKeepingBodies) {
    const auto network = peer->sentWith("Network.enable");
    ASSERT_THAT(network, SizeIs(1));
    EXPECT_EQ(network[0]["sessionId"], "session-B");
    EXPECT_EQ(network[0]["params"],
              Json::parse(R"({"maxTotalBufferSize":0,"maxResourceBufferSize":0})"));
    ASSERT_THAT(peer->sentWith("Inspector.enable"), SizeIs(1));

    // A second subscription to the same page asks for nothing more.
    auto again = windowOf("B");
    // Declared after the second window, so it is destroyed before it.
    RecordingEvents other;
    again->setEvents(&other);
    peer->deliverAll();
    EXPECT_THAT(peer->sentWith("Network.enable"), SizeIs(1));
}

TEST_F(PageWatchTest, TellsTheStatusOfThePagesOwnDocumentOnly) {
    // Seven answers give four events. The inner frame's document has the wrong frame, and the
    // image and the stylesheet have the wrong type. Of the rest, 503 and 404 are failures, while
    // 200 and 304 both count as loaded.
    response("Document", "B", 503);
    response("Document", "inner-frame", 500);
    response("Image", "B", 500);
    response("Stylesheet", "B", 404);
    response("Document", "B", 404);
    response("Document", "B", 200);
    response("Document", "B", 304);
    peer->deliverAll();

    EXPECT_THAT(events.pageEvents,
                ElementsAre("failed HTTP 503", "failed HTTP 404", "loaded", "loaded"));
}

TEST_F(PageWatchTest, TellsANetworkErrorOfThePagesOwnLatestDocumentRequest) {
    documentRequested("R1");
    // Later than "R1" but for an inner frame, so "R1" remains the page's latest request.
    documentRequested("R2", "inner-frame");
    loadingFailed("R2", "net::ERR_NAME_NOT_RESOLVED");  // an inner frame's
    loadingFailed("R1", "net::ERR_CONNECTION_REFUSED");
    // From here on "R3" is the request that counts, and a late failure of "R1" says nothing about
    // the page any more.
    documentRequested("R3");
    loadingFailed("R3", "net::ERR_ABORTED");  // replaced by another navigation
    // The canceled flag is enough by itself, even with an error that would otherwise be told.
    loadingFailed("R3", "net::ERR_FAILED", true);
    loadingFailed("R1", "net::ERR_TIMED_OUT");  // no longer the page's load
    peer->deliverAll();

    EXPECT_THAT(events.pageEvents, ElementsAre("failed net::ERR_CONNECTION_REFUSED"));
}

TEST_F(PageWatchTest, TellsACrashOfThePagesRendererHoweverTheBrowserSaysIt) {
    // The first two events both concern "B" and both are passed on, so one crash may be told twice
    // and a subscriber has to cope with that. The two for "A" are not told, since only "B" has a
    // subscriber.
    peer->event("Inspector.targetCrashed", Json::object(), "session-B");
    peer->event("Target.targetCrashed", {{"targetId", "B"}, {"status", "crashed"}});
    peer->event("Target.targetCrashed", {{"targetId", "A"}, {"status", "crashed"}});
    peer->event("Inspector.targetCrashed", Json::object(), "session-A");
    peer->deliverAll();

    EXPECT_THAT(events.pageEvents, ElementsAre("crashed", "crashed"));
    EXPECT_EQ(events.quits, 0);
}

TEST_F(PageWatchTest, APageGoneWhileTheBrowserStaysIsTakenForACrash) {
    peer->closePage("A");  // another page: nothing to bring back
    peer->deliverAll();
    EXPECT_THAT(events.pageEvents, IsEmpty());

    // Keeps one page open. With "A" already closed, losing "B" as well would leave none, and that
    // counts as a quit instead of a crash.
    peer->openPage({"C", "about:blank", ""});
    peer->closePage("B");
    peer->deliverAll();
    EXPECT_THAT(events.pageEvents, ElementsAre("crashed"));
    EXPECT_EQ(events.quits, 0);
}

TEST_F(PageWatchTest, ADroppedWindowHearsNothingOfItsPage) {
    // The session of the page may go on sending events. Unsubscribing has to stop them from
    // reaching the old subscriber.
    window->setEvents(nullptr);
    response("Document", "B", 503);
    peer->event("Inspector.targetCrashed", Json::object(), "session-B");
    peer->deliverAll();
    EXPECT_THAT(events.pageEvents, IsEmpty());
}

TEST_F(PageWatchTest, EventsWithOddFieldsAreIgnored) {
    // Adjacent literals join into one message. A status of "503" as text is not converted to a
    // number. The empty request id arrives before a valid request was seen, so it must not be
    // matched with the absence of one.
    for (const char* event : {
             R"({"method":"Network.responseReceived","sessionId":"session-B","params":"x"})",
             R"({"method":"Network.responseReceived","sessionId":"session-B",)"
             R"("params":{"type":"Document","frameId":"B","response":"x"}})",
             R"({"method":"Network.responseReceived","sessionId":"session-B",)"
             R"("params":{"type":"Document","frameId":"B","response":{"status":"503"}}})",
             R"({"method":"Network.responseReceived","sessionId":"session-B",)"
             R"("params":{"type":7,"frameId":["B"],"response":{"status":503}}})",
             R"({"method":"Network.requestWillBeSent","sessionId":"session-B",)"
             R"("params":{"type":"Document","frameId":"B","requestId":1}})",
             R"({"method":"Network.loadingFailed","sessionId":"session-B",)"
             R"("params":{"type":"Document","requestId":"","errorText":5}})",
             R"({"method":"Target.targetCrashed","params":{"targetId":{}}})",
         }) {
        peer->rawMessage(event);
    }
    EXPECT_NO_THROW(peer->deliverAll());
    EXPECT_THAT(events.pageEvents, IsEmpty());

    // A well-formed answer is still told, so the odd events did not stop the watch.
    response("Document", "B", 503);
    peer->deliverAll();
    EXPECT_THAT(events.pageEvents, ElementsAre("failed HTTP 503"));
}

}  // namespace
}  // namespace velmora
