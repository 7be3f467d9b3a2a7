// The kept browser profile under the real velmora program: sign-ins and
// site data that survive Exit, a kill of everything, and a hung browser;
// its place and mode; a second Velmora that finds it held; and the
// VELMORA_BROWSER_PROFILE choices.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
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
// What the browser's first page may take on a loaded machine.
constexpr int kFirstPageSeconds = 30;
// Max-Age makes this a persistent cookie, good for a day. Without it the browser would treat it as
// a session cookie, which need not outlive the browser.
const QByteArray kSignIn = "Set-Cookie: wall=signed-in; Max-Age=86400; Path=/\r\n";
const QString kSignedIn = QStringLiteral("wall=signed-in");

// Uses lstat, so a symbolic link reports its own mode and not its target's. When lstat fails the
// zeroed status gives 0, which cannot pass for 0700. The mask drops the file type but keeps the
// setuid, setgid and sticky bits, so a comparison with 0700 rules those out too.
mode_t modeOf(const QString& path) {
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

// Whether some file below `folder` holds `bytes`.
bool someFileHolds(const QString& folder, const QByteArray& bytes) {
    // Symbolic links to folders are not followed. A file that cannot be opened, perhaps because
    // the browser has just removed it, is skipped.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes)) {
            return true;
        }
    }
    return false;
}

// Each test gets a fresh server and session, and may start the session several times: the profile
// on disk and the server's log carry over between those starts.
class KeptProfile : public ::testing::Test {
protected:
    bool pagesReach(qsizetype count, int seconds) {
        // The count covers every page since the server was made, earlier runs included. After a
        // restart callers therefore add to the current size and do not wait for 1.
        return waitFor([&] { return pagesAsked(server).size() >= count; }, seconds);
    }
    bool exitByMenu(VelmoraSession& run) {
        // Succeeds only when the menu entry was chosen, the program ended and its browsers are
        // gone, in that order. Each of the two waits has its own limit of kEndSeconds.
        return TrayMenuDriver(run).choose(kExitEntry) &&
               waitFor([&] { return !run.running(); }, kEndSeconds) &&
               waitFor([&] { return run.startedBrowsers().isEmpty(); }, kEndSeconds);
    }
    QString browserProfile() {
        // The main process is looked up afresh on each call, so after a restart this gives the
        // profile of the new browser.
        waitFor([&] { return session.startedBrowserMain() != 0; }, kStartSeconds);
        return profileOfBrowser(session.startedBrowserMain());
    }
    // The entries of the session's TMPDIR that a browser or its profile left.
    QStringList leftInTemporaryFolder() const {
        QStringList left = QDir(session.temporaryFolder())
                               .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // The session's own folder, which holds its Favorites, and not something a browser left.
        left.removeAll("h");
        // The toolkit's stand-in runtime folder, where the test gives none.
        left.removeAll("runtime-root");
        return left;
    }

    // Declared before the session and so destroyed after it: the server outlives the session that
    // uses it.
    LoopbackServer server;
    VelmoraSession session;
};

TEST_F(KeptProfile, ACookieSetByOneFavoriteIsSentAfterExitAndANewStart) {
    server.setHeaders("/sign-in", kSignIn);
    session.addShortcut("one.url", server.url("/sign-in"));
    session.addShortcut("two.url", server.url("/board"));
    session.start({"0001"});
    ASSERT_TRUE(waitFor([&] { return server.cookies().contains(kSignedIn); }, kStartSeconds))
        << pagesAsked(server).join(' ').toStdString();
    ASSERT_TRUE(exitByMenu(session));

    // The sign-in page no longer hands the cookie out.
    server.setHeaders("/sign-in", {});
    // Requests and cookies share one index, so the old size is the index of the first request of
    // the second run: after 5 requests, entry 5. It is taken once the first browser is gone, so no
    // late request of that browser can fill the place.
    const qsizetype before = server.requests().size();
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(pagesAsked(server).size() + 1, kStartSeconds));
    EXPECT_EQ(server.cookies()[before], kSignedIn) << server.requests()[before].toStdString();
}

TEST_F(KeptProfile, SiteStorageSurvivesAKillOfVelmoraAndItsBrowserAndTheNextStartShowsPages) {
    server.setPage("/store", "<script>localStorage.setItem('wall', 'kept-value-7');</script>");
    // Reports the stored value through the request log: "/seen?kept-value-7" if it survived,
    // "/seen?null" if the storage is empty. Storage belongs to an origin, so both pages must come
    // from the same server and port.
    server.setPage("/check",
                   "<script>new Image().src = '/seen?' + localStorage.getItem('wall');"
                   "</script>");
    session.addShortcut("store.url", server.url("/store"));
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(1, kStartSeconds));
    // Written out, as the browser does in its own time.
    ASSERT_TRUE(waitFor([&] { return someFileHolds(session.keptProfile(), "kept-value-7"); },
                        kStartSeconds));
    const qint64 browser = session.startedBrowserMain();
    // The pid is negated below to kill the browser's whole process group. With 0 that call would
    // hit the test's own group, so the test must stop here.
    ASSERT_NE(browser, 0);

    // As a power cut would: everything ends at once.
    ::kill(static_cast<pid_t>(session.pid()), SIGKILL);
    ::kill(-static_cast<pid_t>(browser), SIGKILL);
    ASSERT_TRUE(waitFor([&] { return !session.running(); }, kEndSeconds));
    ASSERT_TRUE(waitFor([&] { return session.startedBrowsers().isEmpty(); }, kEndSeconds));
    // The kill left the browser's lock behind, so the next start has to cope with a stale one.
    // isSymLink looks at the link itself and holds even if its target does not exist.
    ASSERT_TRUE(QFileInfo(session.keptProfile() + "/SingletonLock").isSymLink());

    // With this favorite still there, the second run could store the value anew and the check
    // would prove nothing about the first.
    QFile::remove(session.temporaryFolder() + "/h/Favorites/store.url");
    session.addShortcut("check.url", server.url("/check"));
    QElapsedTimer elapsed;
    elapsed.start();
    session.start({"0001"});
    EXPECT_TRUE(
        waitFor([&] { return server.wasAskedFor("/seen?kept-value-7"); }, kFirstPageSeconds))
        << pagesAsked(server).join(' ').toStdString();
    std::printf("from the start after the kill to the first page: %.1f s\n",
                elapsed.elapsed() / 1000.0);
    // Pages alone would not show that the kept profile was taken up again after the kill.
    EXPECT_EQ(browserProfile(), session.keptProfile());
}

TEST_F(KeptProfile, LivesInTheStateFolderForTheUserAloneAndLeavesNothingInTheTemporaryFolder) {
    session.addShortcut("one.url", server.url("/one"));
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(1, kStartSeconds));

    EXPECT_EQ(browserProfile(), session.keptProfile());
    EXPECT_EQ(modeOf(session.keptProfile()), 0700u);
    EXPECT_EQ(modeOf(QFileInfo(session.keptProfile()).path()), 0700u);
    ASSERT_TRUE(exitByMenu(session));

    // Chromium keeps a profile's data in this subfolder, so its presence after Exit shows that the
    // profile was used and not deleted.
    EXPECT_TRUE(QFileInfo::exists(session.keptProfile() + "/Default"));
    EXPECT_TRUE(leftInTemporaryFolder().isEmpty())
        << leftInTemporaryFolder().join(' ').toStdString();
}

TEST_F(KeptProfile, AHungBrowserIsGoneBeforeItsSuccessorShowsPagesOnTheSameProfile) {
    session.addShortcut("one.url", server.url("/one"));
    session.addShortcut("two.url", server.url("/two"));
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(2, kStartSeconds));
    const qint64 stopped = session.startedBrowserMain();
    ASSERT_NE(stopped, 0);

    ::kill(static_cast<pid_t>(stopped), SIGSTOP);
    // Read after the stop. From 2 pages the wait is for 4, so a single request already on its way
    // from the stopped browser is not enough.
    const qsizetype before = pagesAsked(server).size();

    EXPECT_TRUE(pagesReach(before + 2, kStartSeconds));
    // A stopped process still exists and leaves a plain SIGTERM pending, while SIGKILL ends it
    // even so.
    EXPECT_FALSE(processAlive(stopped));
    const qint64 next = session.startedBrowserMain();
    EXPECT_NE(next, 0);
    EXPECT_NE(next, stopped);
    EXPECT_EQ(profileOfBrowser(next), session.keptProfile());
}

TEST_F(KeptProfile, ASecondVelmoraThatFindsItHeldSaysSoAndRunsOnATemporaryProfile) {
    session.addShortcut("one.url", server.url("/one"));
    session.start({"0001"});
    ASSERT_TRUE(pagesReach(1, kStartSeconds));

    // Another session of the same user: a bus and a runtime folder of its own.
    VelmoraSession second;
    // A server of its own keeps the second program's pages apart from those of the first, which
    // goes on running and holding its profile.
    LoopbackServer secondServer;
    second.addShortcut("two.url", secondServer.url("/two"));
    QDir().mkpath(second.temporaryFolder() + "/run");
    QFile::setPermissions(second.temporaryFolder() + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    second.setEnvironment("XDG_RUNTIME_DIR", second.temporaryFolder() + "/run");
    // No socket is at this path, so the second program cannot reach the first over a session bus.
    second.setEnvironment("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    second.setEnvironment("VELMORA_BROWSER_PROFILE", session.keptProfile());
    second.captureErrors();
    second.start({"0001"});

    EXPECT_TRUE(waitFor([&] { return !pagesAsked(secondServer).isEmpty(); }, kStartSeconds));
    EXPECT_TRUE(second.running());
    const QString errors = second.errors();
    EXPECT_TRUE(
        errors.contains(session.keptProfile() + " cannot be used (another Velmora uses it)"))
        << errors.toStdString();
    // The fallback is reported in one line, not repeated.
    EXPECT_EQ(errors.count("browser profile"), 1) << errors.toStdString();
    ASSERT_TRUE(waitFor([&] { return second.startedBrowserMain() != 0; }, kStartSeconds));
    const QString secondProfile = profileOfBrowser(second.startedBrowserMain());
    EXPECT_TRUE(secondProfile.startsWith(second.temporaryFolder() + "/velmora-profile-"))
        << secondProfile.toStdString();
    // The newcomer must not have driven the first program off its profile.
    EXPECT_EQ(browserProfile(), session.keptProfile());
}

TEST_F(KeptProfile, TheVariableNamesATemporaryProfileOrAFolderOfTheUsersChoice) {
    session.addShortcut("one.url", server.url("/one"));
    struct Case {
        QString value;
        QString profilePrefix;
        bool keptAfterExit;
    };
    // The test does not create this folder itself, yet expects it below with mode 0700.
    const QString chosen = session.temporaryFolder() + "/h/walls/one";
    // Both rows run in turn on the same session and server, so each must exit fully before the
    // next sets the variable.
    for (const Case& row :
         {Case{"temporary", session.temporaryFolder() + "/velmora-profile-", false},
          Case{chosen, chosen, true}}) {
        SCOPED_TRACE(row.value.toStdString());
        session.setEnvironment("VELMORA_BROWSER_PROFILE", row.value);
        session.start({"0001"});
        ASSERT_TRUE(pagesReach(pagesAsked(server).size() + 1, kStartSeconds));
        // Asked for while the browser runs, because after Exit there is no process left to read it
        // from.
        const QString profile = browserProfile();
        EXPECT_TRUE(profile.startsWith(row.profilePrefix)) << profile.toStdString();
        EXPECT_EQ(modeOf(profile), 0700u);
        ASSERT_TRUE(exitByMenu(session));
        // "temporary" must leave nothing behind, while the chosen folder keeps its data. In
        // neither case may the default kept profile appear, as the next check says.
        EXPECT_EQ(QFileInfo::exists(profile + "/Default"), row.keptAfterExit);
        EXPECT_FALSE(QFileInfo::exists(session.keptProfile()));
    }
}

}  // namespace
}  // namespace velmora::test
