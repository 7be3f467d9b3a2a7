// Failed pages end to end: the real velmora program, real Chromium (fenced),
// a loopback server that fails on purpose, and velmora's standard error,
// where the journal would read it.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <chrono>
#include <vector>

#include "platform/cdp/connection.h"
#include "platform/chromium/running_browser.h"
#include "platform/failure.h"
#include "support/desktop/loopback_server.h"
#include "support/desktop/velmora_session.h"
#include "support/private_runtime_folder.h"

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// In seconds, as waitFor takes them here, unlike the milliseconds of QElapsedTimer. It allows for
// velmora and its browser starting up; each test adds one switching cycle to it.
constexpr int kStartSeconds = 90;

// The lines velmora wrote about one favorite, in order.
QStringList linesAbout(VelmoraSession& session, const QString& favorite) {
    QStringList lines;
    for (const QString& line : session.errors().split('\n', Qt::SkipEmptyParts)) {
        // The prefix ends at the quote after the name, so it fits both the lines that go on with
        // the address and the "recovered" line, which has none.
        if (line.startsWith("velmora: page 1 \"" + favorite + "\"")) {
            lines << line;
        }
    }
    return lines;
}

TEST(FailedPage, AServerErrorIsTriedAgainUntilThePageComesBeforeTheNextSwitch) {
    constexpr int kCycleSeconds = 60;
    LoopbackServer server;
    // The first two requests get a 503 and the third gets the page, so there should be one failure
    // line for each 503 and then the recovery.
    server.setStatuses("/board", {503, 503});
    VelmoraSession session;
    session.addShortcut("Status board.url", server.url("/board"));
    session.captureErrors();
    session.start({"0060"});

    ASSERT_TRUE(
        waitFor([&] { return pagesAsked(server).size() >= 1; }, kStartSeconds + kCycleSeconds));
    // Starts when the test notices the first request, which can be slightly after it arrived. The
    // lower limits below therefore sit a second under the announced waits.
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 2; }, 20));
    const qint64 secondAt = sinceFirst.elapsed();
    ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 3; }, 30));
    const qint64 thirdAt = sinceFirst.elapsed();
    const QString board = "velmora: page 1 \"Status board\" (" + server.url("/board") + ") ";
    // The recovery is written after the page has loaded, so it can come later than the third
    // request the test has already seen.
    ASSERT_TRUE(waitFor([&] { return linesAbout(session, "Status board").size() >= 3; }, 5))
        << session.errors().toStdString();

    RecordProperty("second_try_ms", QString::number(secondAt).toStdString());
    RecordProperty("third_try_ms", QString::number(thirdAt).toStdString());
    std::printf("tries after the first load: %lld ms, %lld ms\n", secondAt, thirdAt);
    // Exactly three requests: none is repeated after the page has come.
    EXPECT_EQ(pagesAsked(server), (QStringList{"/board", "/board", "/board"}));
    // Waits of 10 s and 20 s put the tries at about 10 s and 30 s. The checks ask for at least
    // 9000 ms, then 19000 ms more, and a third try before (60 - 5) * 1000 = 55000 ms, ahead of the
    // next switch.
    EXPECT_GE(secondAt, 9000);
    EXPECT_GE(thirdAt - secondAt, 19000);
    EXPECT_LT(thirdAt, (kCycleSeconds - 5) * 1000);
    EXPECT_EQ(linesAbout(session, "Status board"),
              (QStringList{board + "failed: HTTP 503; trying again in 10 s",
                           board + "failed: HTTP 503; trying again in 20 s",
                           "velmora: page 1 \"Status board\" recovered"}));
}

// The test's own line to the browser on 9222, with a session attached to
// the page target that shows `path`.
struct PageLine {
    // Null when attaching failed; callers check it before using the session.
    std::shared_ptr<cdp::Connection> connection;
    std::string sessionId;
};

// The id of the page target whose address ends in `path`; empty when none.
std::string pageShowing(cdp::Connection& connection, const std::string& path) {
    const auto targets = connection.call("Target.getTargets");
    for (const auto& target : targets.value("targetInfos", cdp::Json::array())) {
        // Only the end of the address is compared, so the server's port need not be known. The
        // type check leaves out targets such as workers, and the defaults keep a missing field
        // from throwing.
        if (target.value("type", "") == "page" && target.value("url", "").ends_with(path)) {
            return target.value("targetId", "");
        }
    }
    return {};
}

PageLine attachToPageShowing(const std::string& path) {
    chromium::RunningBrowser running;
    auto transport = running.connect(9222, 5s);
    if (transport == nullptr) {
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and an empty PageLine tells the caller to stop.
        ADD_FAILURE() << "no line to the browser on 9222";
        return {};
    }
    auto connection = cdp::Connection::create(std::move(transport), 10s);
    std::string targetId;
    // The address shows once the navigation has committed.
    if (!waitFor([&] { return !(targetId = pageShowing(*connection, path)).empty(); }, 10)) {
        ADD_FAILURE() << "no page shows " << path;
        return {};
    }
    // With flatten, commands for the page travel over this same connection and are told apart by
    // the session id returned here.
    const auto attached =
        connection->call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}});
    return {connection, attached.value("sessionId", "")};
}

// The page has loaded, as its document says.
bool loaded(const PageLine& page) {
    try {
        const auto state = page.connection->call(
            "Runtime.evaluate", {{"expression", "document.readyState"}}, page.sessionId);
        return state.value("result", cdp::Json::object()).value("value", "") == "complete";
    } catch (const Failure&) {
        return false;
    }
}

// The seconds left of the page on screen, as the running velmora says.
int secondsLeft() {
    QProcess status;
    status.start(VELMORA_PROGRAM, {"--status"});
    status.waitForFinished(30000);
    const QString answer = QString::fromUtf8(status.readAllStandardOutput());
    const qsizetype at = answer.indexOf("Seconds left: ");
    return at < 0 ? -1 : answer.mid(at + 14).section('\n', 0, 0).toInt();
}

// One favorite, "Clock", shown in the test's own browser on 9222, whose
// page the test makes crash; 60 seconds a page: the first switch shows it,
// and the tests end before the second.
class CrashingPage : public ::testing::Test {
protected:
    void SetUp() override {
        session.addShortcut("Clock.url", server.url("/clock"));
        session.captureErrors();
        ASSERT_NE(session.startBrowserOn9222(), 0);
        session.start({"0060"});
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 1; }, kStartSeconds + 60));
        // Loaded out of sight before its switch: the page to crash is the one shown.
        ASSERT_TRUE(
            waitFor([&] { return session.windowTitles().contains("Going to page 1"); }, 30));
    }

    // Where the program's remote listens, for --status.
    PrivateRuntimeFolder runtime;
    LoopbackServer server;
    VelmoraSession session;
};

TEST_F(CrashingPage, ACrashedPageIsBackWithinFiveSeconds) {
    const PageLine page = attachToPageShowing("/clock");
    ASSERT_NE(page.connection, nullptr);
    QElapsedTimer sinceCrash;
    sinceCrash.start();
    page.connection->post("Page.crash", cdp::Json::object(), page.sessionId);

    ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 2; }, 5))
        << session.errors().toStdString();
    const qint64 backAt = sinceCrash.elapsed();
    RecordProperty("back_after_ms", QString::number(backAt).toStdString());
    std::printf("asked again %lld ms after the crash\n", backAt);
    EXPECT_LT(backAt, 5000);
    const QString clock = "velmora: page 1 \"Clock\" (" + server.url("/clock") + ") ";
    // Back once it has stayed up a while.
    EXPECT_TRUE(waitFor([&] { return linesAbout(session, "Clock").size() >= 2; }, 40));
    EXPECT_EQ(linesAbout(session, "Clock"), (QStringList{clock + "crashed; loading it again",
                                                         "velmora: page 1 \"Clock\" recovered"}));
}

TEST_F(CrashingPage, APageThatCrashesSoonAfterEveryLoadWaitsLongerEachTime) {
    // The renderer dies a few seconds after each load, three times.
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> askedAt;
    for (int crash = 1; crash <= 3; ++crash) {
        const PageLine page = attachToPageShowing("/clock");
        ASSERT_NE(page.connection, nullptr);
        ASSERT_TRUE(waitFor([&] { return loaded(page); }, 10));
        // A few seconds later, once velmora's cycle has counted past the load.
        const int before = secondsLeft();
        ASSERT_TRUE(waitFor([&] { return secondsLeft() <= before - 2; }, 10));
        page.connection->post("Page.crash", cdp::Json::object(), page.sessionId);
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= crash + 1; }, 30))
            << session.errors().toStdString();
        askedAt.push_back(clock.elapsed());
    }
    std::printf("asked again after %lld, %lld, %lld ms\n", askedAt[0], askedAt[1], askedAt[2]);
    EXPECT_LT(askedAt[0], 5000);
    EXPECT_GE(askedAt[1] - askedAt[0], 9000);
    EXPECT_GE(askedAt[2] - askedAt[1], 19000);
    const QString clockLine = "velmora: page 1 \"Clock\" (" + server.url("/clock") + ") crashed; ";
    EXPECT_EQ(linesAbout(session, "Clock"),
              (QStringList{clockLine + "loading it again",
                           clockLine + "again soon after it was reloaded; trying again in 10 s",
                           clockLine + "again soon after it was reloaded; trying again in 20 s"}))
        << session.errors().toStdString();
}

}  // namespace
}  // namespace velmora::test
