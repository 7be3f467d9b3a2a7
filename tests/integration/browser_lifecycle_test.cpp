// The browser's life under the real velmora program: started, found
// running on 9222, killed, and let go at the end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "support/desktop/loopback_server.h"
#include "support/desktop/tray_menu_driver.h"
#include "support/desktop/velmora_session.h"

namespace velmora::test {
namespace {

constexpr int kStartSeconds = 90;
constexpr int kEndSeconds = 30;

// Runs velmora with a real browser against a loopback server and takes page requests as the sign
// that the browser works. Tests call start() themselves, because one of them must put a browser on
// 9222 first.
class BrowserLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary profile's life: made, removed, swept (the kept
        // one's is in kept_profile_test.cpp).
        session.setEnvironment("VELMORA_BROWSER_PROFILE", "temporary");
        session.addShortcut("one.url", server.url("/one"));
        session.addShortcut("two.url", server.url("/two"));
        session.addShortcut("three.url", server.url("/three"));
    }

    // The count covers the pages asked for so far, not those since this call. To wait for new
    // pages a test saves the size first: with 4 before, pagesReach(before + 3, ...) waits for the
    // seventh.
    bool pagesReach(qsizetype count, int seconds) {
        return waitFor([&] { return pagesAsked(server).size() >= count; }, seconds);
    }

    // The profile folders of started browsers in the session's TMPDIR.
    QStringList profiles() const {
        return QDir(session.temporaryFolder())
            .entryList({QStringLiteral("velmora-profile-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The profile folders that the next start would not know for
    // abandoned: those whose owner lock is missing or still held.
    QStringList profilesKeptFromTheNextStart() const {
        QStringList kept;
        for (const QString& name : profiles()) {
            const QString lock = session.temporaryFolder() + "/" + name + "/velmora.lock";
            // Opened without O_CREAT, so a missing lock file stays missing and its folder counts
            // as kept. LOCK_NB makes flock return at once when the lock is still held elsewhere.
            const int descriptor = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CLOEXEC);
            if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
                kept << name;
            }
            // Closing also drops the lock this probe took; left open, it would make the folder
            // look owned to the next velmora.
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
        return kept;
    }

    // Declared first and so destroyed last, which keeps the server in place while the session is
    // torn down.
    LoopbackServer server;
    VelmoraSession session;
};

TEST_F(BrowserLifecycle, ExitQuitsTheBrowserVelmoraStarted) {
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(1, kStartSeconds));
    // 0 would mean velmora started no browser, and the empty list at the end would then prove
    // nothing.
    ASSERT_NE(session.startedBrowserMain(), 0);

    // Exit is the fifth and last entry of the menu.
    ASSERT_TRUE(TrayMenuDriver(session).choose(kExitEntry));

    EXPECT_TRUE(waitFor([&] { return !session.running(); }, kEndSeconds));
    EXPECT_TRUE(waitFor([&] { return session.startedBrowsers().isEmpty(); }, kEndSeconds));
}

TEST_F(BrowserLifecycle, ExitLeavesTheBrowserFoundOn9222Running) {
    ASSERT_FALSE(portAnswers(9222)) << "another browser already answers on 9222";
    const qint64 found = session.startBrowserOn9222();
    ASSERT_TRUE(portAnswers(9222));

    session.start({"0001"});
    ASSERT_TRUE(pagesReach(2, kStartSeconds));
    // Still 0 although pages arrive: velmora uses the browser it found and started none of its
    // own.
    EXPECT_EQ(session.startedBrowserMain(), 0);

    ASSERT_TRUE(TrayMenuDriver(session).choose(kExitEntry));

    EXPECT_TRUE(waitFor([&] { return !session.running(); }, kEndSeconds));
    EXPECT_TRUE(processAlive(found));
    EXPECT_TRUE(portAnswers(9222));
}

TEST_F(BrowserLifecycle, SigtermEndsVelmoraAndTheBrowserItStarted) {
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(1, kStartSeconds));
    ASSERT_NE(session.startedBrowserMain(), 0);

    session.terminate();

    EXPECT_TRUE(waitFor([&] { return !session.running(); }, kEndSeconds));
    EXPECT_TRUE(waitFor([&] { return session.startedBrowsers().isEmpty(); }, kEndSeconds));
    // Removed, or left to the next start should a helper have been slow to go.
    EXPECT_TRUE(profilesKeptFromTheNextStart().isEmpty())
        << profilesKeptFromTheNextStart().join(' ').toStdString();
}

// SIGHUP ends a process by default, so velmora going away proves little; the empty browser list
// and the free profile locks show that it shut down in order.
TEST_F(BrowserLifecycle, SighupEndsVelmoraAndTheBrowserItStartedAsSigtermDoes) {
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(1, kStartSeconds));
    ASSERT_NE(session.startedBrowserMain(), 0);

    ::kill(static_cast<pid_t>(session.pid()), SIGHUP);

    EXPECT_TRUE(waitFor([&] { return !session.running(); }, kEndSeconds));
    EXPECT_TRUE(waitFor([&] { return session.startedBrowsers().isEmpty(); }, kEndSeconds));
    EXPECT_TRUE(profilesKeptFromTheNextStart().isEmpty())
        << profilesKeptFromTheNextStart().join(' ').toStdString();
}

// No page is awaited, so the signal can arrive while the browser is still starting.
TEST_F(BrowserLifecycle, SigtermWhileTheBrowserStartsLeavesNoProfileBehind) {
    session.start({"0001"});
    // The profile folder exists from the moment the start begins.
    ASSERT_TRUE(waitFor([&] { return !profiles().isEmpty(); }, kStartSeconds));

    session.terminate();

    EXPECT_TRUE(waitFor([&] { return !session.running(); }, kEndSeconds));
    EXPECT_TRUE(waitFor([&] { return session.startedBrowsers().isEmpty(); }, kEndSeconds));
    EXPECT_TRUE(profilesKeptFromTheNextStart().isEmpty())
        << profilesKeptFromTheNextStart().join(' ').toStdString();
}

// SIGKILL cannot be caught, so velmora gets no chance to remove its profile and the next start has
// to sweep it.
TEST_F(BrowserLifecycle, AProfileLeftByAKilledVelmoraIsRemovedByTheNextStart) {
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(1, kStartSeconds));
    const qint64 browser = session.startedBrowserMain();
    ASSERT_NE(browser, 0);
    const QStringList left = profiles();
    ASSERT_EQ(left.size(), 1);

    // Stopped, the browser holds on to all it has while velmora goes.
    ::kill(static_cast<pid_t>(browser), SIGSTOP);
    ::kill(static_cast<pid_t>(session.pid()), SIGKILL);
    // The kernel closes a dead process's descriptors, so velmora must be gone before the locks are
    // probed. A lock still held after that would point to a descriptor inherited by the stopped
    // browser.
    ASSERT_TRUE(waitFor([&] { return !session.running(); }, kEndSeconds));

    // Nothing velmora started holds its lock.
    EXPECT_TRUE(profilesKeptFromTheNextStart().isEmpty())
        << profilesKeptFromTheNextStart().join(' ').toStdString();
    ::kill(static_cast<pid_t>(browser), SIGKILL);
    ::kill(static_cast<pid_t>(browser), SIGCONT);
    session.start({"0001"});
    // Looks for the old folder by name, since the new session makes a profile of its own and the
    // list need not become empty.
    EXPECT_TRUE(waitFor([&] { return !profiles().contains(left[0]); }, kStartSeconds));
    EXPECT_TRUE(pagesReach(2, kStartSeconds));
}

// A stopped process neither exits nor answers, so velmora cannot learn of the trouble from the
// process ending.
TEST_F(BrowserLifecycle, AStoppedBrowserIsEndedAndReplacedWithinACycleAndADeadline) {
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(2, kStartSeconds));
    const qint64 stopped = session.startedBrowserMain();
    ASSERT_NE(stopped, 0);

    QElapsedTimer elapsed;
    elapsed.start();
    ::kill(static_cast<pid_t>(stopped), SIGSTOP);
    // Taken after the stop, so pages the old browser asked for earlier do not count as the
    // replacement's.
    const qsizetype before = pagesAsked(server).size();

    EXPECT_TRUE(pagesReach(before + 1, kStartSeconds));
    std::printf("from SIGSTOP to the next page: %.1f s\n", elapsed.elapsed() / 1000.0);
    // The stopped browser is gone, not kept on the wall until exit.
    EXPECT_TRUE(waitFor([&] { return !processAlive(stopped); }, kEndSeconds));
    const qint64 next = session.startedBrowserMain();
    EXPECT_NE(next, 0);
    EXPECT_NE(next, stopped);
    // Two more pages after the replacement's first show that the cycle goes on, not just that one
    // page loaded.
    EXPECT_TRUE(pagesReach(before + 3, kStartSeconds));
    EXPECT_TRUE(session.running());
}

TEST_F(BrowserLifecycle, AKilledBrowserIsReplacedAtTheNextSwitchAndTheCycleGoesOn) {
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(2, kStartSeconds));
    const qint64 first = session.startedBrowserMain();
    ASSERT_NE(first, 0);

    ::kill(static_cast<pid_t>(first), SIGKILL);
    // The process must be gone before pages are counted, or a late request from the killed browser
    // could pass for the new one's.
    ASSERT_TRUE(waitFor([&] { return !processAlive(first); }, kEndSeconds));
    const qsizetype before = pagesAsked(server).size();

    EXPECT_TRUE(waitFor(
        [&] {
            // 0 stands for no started browser, so a replacement has to be both non-zero and
            // different from the first.
            const qint64 next = session.startedBrowserMain();
            return next != 0 && next != first;
        },
        kStartSeconds));
    EXPECT_TRUE(pagesReach(before + 3, kStartSeconds))
        << pagesAsked(server).join(' ').toStdString();
    EXPECT_TRUE(session.running());
}

}  // namespace
}  // namespace velmora::test
