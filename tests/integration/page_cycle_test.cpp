// The page cycle end to end: the real velmora program, real Chromium
// (fenced), a Favorites tree in a temporary HOME and a loopback server whose
// request log shows what the browser was sent to.

#include <gtest/gtest.h>

#include "support/desktop/loopback_server.h"
#include "support/desktop/tray_menu_driver.h"
#include "support/desktop/velmora_session.h"

namespace velmora::test {
namespace {

constexpr int kStartSeconds = 90;

// The tree of the collector's worked example: walked in name order, a
// folder's own files before its subfolders, only names ending in "url".
void addWorkedExampleTree(VelmoraSession& session, const LoopbackServer& server) {
    session.addShortcut("a.url", server.url("/a"));
    session.addShortcut("b.txt", server.url("/b"));
    session.addShortcut("c.URL", server.url("/c"));
    session.addShortcut("News/daily.url", server.url("/daily"));
    session.addShortcut("News/Local/town.url", server.url("/town"));
    session.addShortcut("Tools/search.url", server.url("/search"));
}

TEST(PageCycle, FavoritesRotateInWalkOrderAfterTheStartPositionWithTheCaptionFollowing) {
    LoopbackServer server;
    VelmoraSession session;
    addWorkedExampleTree(session, server);

    session.start({"00010002"});  // one second a page, start after favorite 2

    const QStringList expected{"/daily", "/town", "/search", "/a", "/c", "/daily", "/town"};
    ASSERT_TRUE(
        waitFor([&] { return pagesAsked(server).size() >= expected.size(); }, kStartSeconds + 30))
        << pagesAsked(server).join(' ').toStdString();
    EXPECT_EQ(pagesAsked(server).mid(0, expected.size()), expected);
    EXPECT_TRUE(waitFor([&] { return session.windowTitles().contains("Going to page 4"); }, 20))
        << session.windowTitles().join('|').toStdString();
}

TEST(PageCycle, AStartPositionBeyondTheListStartsAtTheFirstFavorite) {
    LoopbackServer server;
    VelmoraSession session;
    session.addShortcut("one.url", server.url("/one"));
    session.addShortcut("two.url", server.url("/two"));

    session.start({"0001", "9"});  // the argument string "0001 9": start after 9

    ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 3; }, kStartSeconds + 30));
    EXPECT_EQ(pagesAsked(server).mid(0, 3), (QStringList{"/one", "/two", "/one"}));
}

class TrayActions : public ::testing::Test {
protected:
    void SetUp() override {
        session.addShortcut("one.url", server.url("/one"));
        session.addShortcut("two.url", server.url("/two"));
        session.start({"0001"});
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 2; }, kStartSeconds + 30));
    }

    LoopbackServer server;
    VelmoraSession session;
    TrayMenuDriver tray{session};
};

TEST_F(TrayActions, PauseStopsTheRequestsAndStartResumesThem) {
    ASSERT_TRUE(tray.choose(kPauseEntry));
    // A navigation already on its way when the menu closed may still come.
    const qsizetype paused = pagesAsked(server).size() + 1;
    EXPECT_FALSE(waitFor([&] { return pagesAsked(server).size() > paused; }, 5))
        << pagesAsked(server).join(' ').toStdString();

    ASSERT_TRUE(tray.choose(kPauseEntry));  // now reading "Start"
    EXPECT_TRUE(waitFor([&] { return pagesAsked(server).size() > paused + 1; }, 20));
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
