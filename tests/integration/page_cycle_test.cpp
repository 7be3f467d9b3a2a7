// The page cycle end to end: the real velmora program, real Chromium
// (fenced), a Favorites tree in a temporary HOME and a loopback server whose
// request log shows what the browser was sent to.

#include <gtest/gtest.h>

#include "integration/loopback_http_server.h"
#include "integration/tray_menu_driver.h"
#include "integration/velmora_session.h"

namespace velmora::test {
namespace {

constexpr int kStartSeconds = 90;

// The tree of the collector's worked example: walked in name order, a
// folder's own files before its subfolders, only names ending in "url".
void addWorkedExampleTree(VelmoraSession& session, const LoopbackHttpServer& server) {
    session.addShortcut("a.url", server.address("/a"));
    session.addShortcut("b.txt", server.address("/b"));
    session.addShortcut("c.URL", server.address("/c"));
    session.addShortcut("News/daily.url", server.address("/daily"));
    session.addShortcut("News/Local/town.url", server.address("/town"));
    session.addShortcut("Tools/search.url", server.address("/search"));
}

TEST(PageCycle, FavoritesRotateInWalkOrderAfterTheStartPositionWithTheCaptionFollowing) {
    LoopbackHttpServer server;
    VelmoraSession session;
    addWorkedExampleTree(session, server);

    session.start({"00010002"});  // one second a page, start after favorite 2

    const QStringList expected{"/daily", "/town", "/search", "/a", "/c", "/daily", "/town"};
    ASSERT_TRUE(
        waitFor([&] { return server.pages().size() >= expected.size(); }, kStartSeconds + 30))
        << server.pages().join(' ').toStdString();
    EXPECT_EQ(server.pages().mid(0, expected.size()), expected);
    EXPECT_TRUE(waitFor([&] { return session.windowTitles().contains("Going to page 4"); }, 20))
        << session.windowTitles().join('|').toStdString();
}

TEST(PageCycle, AStartPositionBeyondTheListStartsAtTheFirstFavorite) {
    LoopbackHttpServer server;
    VelmoraSession session;
    session.addShortcut("one.url", server.address("/one"));
    session.addShortcut("two.url", server.address("/two"));

    session.start({"0001", "9"});  // the argument string "0001 9": start after 9

    ASSERT_TRUE(waitFor([&] { return server.pages().size() >= 3; }, kStartSeconds + 30));
    EXPECT_EQ(server.pages().mid(0, 3), (QStringList{"/one", "/two", "/one"}));
}

class TrayActions : public ::testing::Test {
protected:
    void SetUp() override {
        session.addShortcut("one.url", server.address("/one"));
        session.addShortcut("two.url", server.address("/two"));
        session.start({"0001"});
        ASSERT_TRUE(waitFor([&] { return server.pages().size() >= 2; }, kStartSeconds + 30));
    }

    LoopbackHttpServer server;
    VelmoraSession session;
    TrayMenuDriver tray{session};
};

TEST_F(TrayActions, PauseStopsTheRequestsAndStartResumesThem) {
    ASSERT_TRUE(tray.choose(kPauseEntry));
    // A navigation already on its way when the menu closed may still come.
    const qsizetype paused = server.pages().size() + 1;
    EXPECT_FALSE(waitFor([&] { return server.pages().size() > paused; }, 5))
        << server.pages().join(' ').toStdString();

    ASSERT_TRUE(tray.choose(kPauseEntry));  // now reading "Start"
    EXPECT_TRUE(waitFor([&] { return server.pages().size() > paused + 1; }, 20));
}

TEST_F(TrayActions, ALeftClickShowsTheMonitorWindowWithItsCaption) {
    auto captionShown = [&] {
        for (const QString& title : session.visibleWindowTitles()) {
            if (title.startsWith("Going to page ")) {
                return true;
            }
        }
        return false;
    };
    ASSERT_FALSE(captionShown());

    ASSERT_TRUE(tray.click(test_support::MouseButton::Left));

    EXPECT_TRUE(waitFor(captionShown, 20)) << session.windowTitles().join('|').toStdString();
}

TEST_F(TrayActions, ARightClickPopsUpTheMenuThatEscapeCloses) {
    const QStringList before = session.visibleWindowIds();
    ASSERT_FALSE(tray.openMenu().isEmpty());
    ASSERT_TRUE(pressKeys({"Escape"}));
    EXPECT_TRUE(waitFor([&] { return session.visibleWindowIds() == before; }, 20));
    EXPECT_TRUE(session.running());
}

}  // namespace
}  // namespace velmora::test
