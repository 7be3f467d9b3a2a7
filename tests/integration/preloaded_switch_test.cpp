// The preloaded switch end to end: the real velmora program, real Chromium
// (fenced) and a loopback server. Each favorite's page tells the server when
// it first becomes visible ("/visible?<name>"), which is the moment its
// switch showed it, whether it was loaded out of sight or navigated to.

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "platform/cdp/connection.h"
#include "platform/chromium/running_browser.h"
#include "support/desktop/loopback_server.h"
#include "support/desktop/velmora_session.h"

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

constexpr int kStartSeconds = 90;
// What a request seen by the server or a switch may be off by: the tick's
// whole seconds, a loaded machine.
constexpr qint64 kSlackMs = 1500;

// A page that asks for "/visible?<name>" once, when it is first shown.
QByteArray pageTellingWhenShown(const QString& name) {
    return "<html><body><script>"
           "function tell() {"
           "  if (document.visibilityState !== 'visible') return;"
           "  document.removeEventListener('visibilitychange', tell);"
           "  fetch('/visible?" +
           name.toUtf8() +
           "');"
           "}"
           "document.addEventListener('visibilitychange', tell); tell();"
           "</script></body></html>";
}

// Favorites "a.url", "b.url"... for these names, each on its own page.
void addTellingFavorites(VelmoraSession& session, LoopbackServer& server,
                         const QStringList& names) {
    for (const QString& name : names) {
        server.setPage("/" + name, pageTellingWhenShown(name));
        session.addShortcut(name + ".url", server.url("/" + name));
    }
}

// When the server was asked for `target`, in order.
QList<qint64> timesOf(const LoopbackServer& server, const QString& target) {
    QList<qint64> times;
    for (qsizetype i = 0; i < server.requests().size(); ++i) {
        if (server.requests()[i] == target) {
            times << server.requestTimes()[i];
        }
    }
    return times;
}

bool shown(const LoopbackServer& server, const QString& name) {
    return server.wasAskedFor("/visible?" + name);
}

qint64 shownAt(const LoopbackServer& server, const QString& name) {
    const auto times = timesOf(server, "/visible?" + name);
    return times.isEmpty() ? -1 : times.first();
}

TEST(PreloadedSwitch, ShowsThePageLoadedBeforeItsSwitchWithoutAskingForItAgain) {
    constexpr qint64 kCycleMs = 12000;
    LoopbackServer server;
    VelmoraSession session;
    addTellingFavorites(session, server, {"a", "b", "c"});
    session.captureErrors();
    session.start({"00120003"});  // 12 seconds a page, starting with "a"

    ASSERT_TRUE(waitFor([&] { return shown(server, "c"); }, kStartSeconds + 60))
        << server.requests().join(' ').toStdString() << session.errors().toStdString();

    for (const QString& name : {"a", "b", "c"}) {
        SCOPED_TRACE(name.toStdString());
        const auto asked = timesOf(server, "/" + name);
        ASSERT_FALSE(asked.isEmpty());
        // Asked for about ten seconds before it was shown, and not at its switch.
        EXPECT_GE(shownAt(server, name) - asked.first(), 10000 - kSlackMs);
        EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                                [&](qint64 at) { return at <= shownAt(server, name) + kSlackMs; }),
                  1);
    }
    // The switches keep the cycle's beat.
    EXPECT_NEAR(shownAt(server, "b") - shownAt(server, "a"), kCycleMs, kSlackMs);
    EXPECT_NEAR(shownAt(server, "c") - shownAt(server, "b"), kCycleMs, kSlackMs);
    EXPECT_FALSE(session.errors().contains("out of sight")) << session.errors().toStdString();
}

TEST(PreloadedSwitch, APageThatNeverFinishesLoadingDoesNotHoldItsSwitchBack) {
    constexpr qint64 kCycleMs = 5000;
    LoopbackServer server;
    VelmoraSession session;
    addTellingFavorites(session, server, {"a", "c"});
    server.setUnanswered("/hang");
    session.addShortcut("b.url", server.url("/hang"));
    session.start({"00050003"});

    ASSERT_TRUE(waitFor([&] { return shown(server, "c"); }, kStartSeconds + 40))
        << server.requests().join(' ').toStdString();

    EXPECT_TRUE(server.wasAskedFor("/hang"));
    // "b" still loading was shown for its whole time, on the beat.
    EXPECT_NEAR(shownAt(server, "c") - shownAt(server, "a"), 2 * kCycleMs, kSlackMs);
}

TEST(PreloadedSwitch, AFailedPreloadIsShownAndTriedAgainByTheFailedPageRules) {
    LoopbackServer server;
    VelmoraSession session;
    addTellingFavorites(session, server, {"a", "b"});
    server.setStatuses("/b", {503});
    session.captureErrors();
    session.start({"00300001"});  // 30 seconds a page, starting with "b"

    // Its error page, which tells when it is shown too, comes first.
    ASSERT_TRUE(waitFor([&] { return timesOf(server, "/b").size() >= 2; }, kStartSeconds + 60))
        << server.requests().join(' ').toStdString() << session.errors().toStdString();

    const auto asked = timesOf(server, "/b");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_LT(asked[0], shownAt(server, "b"));
    // Loaded ten seconds before its switch, failed, shown, and tried again
    // ten seconds after it was shown.
    EXPECT_NEAR(asked[1] - asked[0], 20000, kSlackMs);
    const QString b = "velmora: page 2 \"b\" (" + server.url("/b") + ") ";
    EXPECT_TRUE(waitFor([&] { return session.errors().contains("\"b\" recovered"); }, 5));
    EXPECT_TRUE(session.errors().contains(b + "failed: HTTP 503; trying again in 10 s\n"))
        << session.errors().toStdString();
}

TEST(PreloadedSwitch, VelmoraSwitchNavigateAsksForEachPageAtItsSwitch) {
    constexpr qint64 kCycleMs = 12000;
    LoopbackServer server;
    VelmoraSession session;
    addTellingFavorites(session, server, {"a", "b"});
    session.setEnvironment("VELMORA_SWITCH", "navigate");
    session.start({"00120002"});

    ASSERT_TRUE(waitFor([&] { return shown(server, "b"); }, kStartSeconds + 40))
        << server.requests().join(' ').toStdString();

    for (const QString& name : {"a", "b"}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(timesOf(server, "/" + name).size(), 1);
        EXPECT_LT(shownAt(server, name) - timesOf(server, "/" + name).first(), kSlackMs);
    }
    EXPECT_NEAR(shownAt(server, "b") - shownAt(server, "a"), kCycleMs, kSlackMs);
}

// The test's own line to the browser on 9222.
std::shared_ptr<cdp::Connection> lineTo9222() {
    chromium::RunningBrowser running;
    auto transport = running.connect(9222, 5s);
    return transport ? cdp::Connection::create(std::move(transport), 10s) : nullptr;
}

struct PageTarget {
    std::string targetId;
    std::string url;
};

std::vector<PageTarget> pageTargets(cdp::Connection& connection) {
    std::vector<PageTarget> pages;
    const auto targets = connection.call("Target.getTargets");
    for (const auto& target : targets.value("targetInfos", cdp::Json::array())) {
        if (target.value("type", "") == "page") {
            pages.push_back({target.value("targetId", ""), target.value("url", "")});
        }
    }
    return pages;
}

TEST(PreloadedSwitch, OnABrowserOfTheUsersAtMostTwoPagesAreOursAndTheUsersOwnAreLeftAlone) {
    LoopbackServer server;
    VelmoraSession session;
    addTellingFavorites(session, server, {"a", "b", "c"});
    server.setPage("/mine", "<html><body>the user's own</body></html>");
    session.captureErrors();
    ASSERT_NE(session.startBrowserOn9222(), 0);
    session.start({"0002"});
    ASSERT_TRUE(waitFor([&] { return shown(server, "a") || shown(server, "b"); }, kStartSeconds))
        << server.requests().join(' ').toStdString();
    const auto line = lineTo9222();
    ASSERT_NE(line, nullptr);

    // The user opens a window of their own, with a tab in it.
    const std::string mine =
        line->call("Target.createTarget",
                   {{"url", server.url("/mine").toStdString()}, {"newWindow", true}})
            .value("targetId", "");
    ASSERT_FALSE(mine.empty());

    const qsizetype shownBefore = server.requests().filter("/visible?").size();
    std::size_t mostOfOurs = 0;
    bool mineStayed = true;
    // Ten more switches, every page target counted meanwhile.
    ASSERT_TRUE(waitFor(
        [&] {
            std::size_t ours = 0;
            bool mineThere = false;
            for (const auto& page : pageTargets(*line)) {
                if (page.targetId == mine) {
                    mineThere = page.url.ends_with("/mine");
                } else {
                    ++ours;
                }
            }
            mostOfOurs = std::max(mostOfOurs, ours);
            mineStayed = mineStayed && mineThere;
            return server.requests().filter("/visible?").size() >= shownBefore + 10;
        },
        60))
        << server.requests().join(' ').toStdString() << session.errors().toStdString();
    EXPECT_LE(mostOfOurs, 2u);
    EXPECT_TRUE(mineStayed);

    session.terminate();
    ASSERT_TRUE(waitFor([&] { return !session.running(); }, 30));
    // The page velmora drove stays, as always; the one it prepared does not.
    const auto left = pageTargets(*line);
    std::set<std::string> urls;
    for (const auto& page : left) {
        urls.insert(page.url);
    }
    EXPECT_EQ(left.size(), 2u) << session.errors().toStdString();
    EXPECT_TRUE(urls.count(server.url("/mine").toStdString()) == 1);
    // Whether the browser let the next page be made in the window velmora
    // drives, once the user's window was the newer one.
    std::printf("velmora said: %s\n", session.errors().toStdString().c_str());
}

}  // namespace
}  // namespace velmora::test
