// The browser link against real Chromium: attaching to a running browser,
// starting one, losing it, its dialogs, its new windows, and what a started
// browser leaves behind. Every browser here is fenced to loopback.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "browser/browser_session.h"
#include "platform/cdp/remote_browser.h"
#include "platform/chromium/chromium_automation.h"
#include "platform/failure.h"
#include "platform/x11/x11_user_input.h"
#include "pointer/pointer_sweep.h"
#include "support/desktop/devtools_impostor.h"
#include "support/desktop/fenced_environment.h"
#include "support/desktop/loopback_server.h"
#include "support/fake_dialogs.h"
#include "support/fake_monitor_window.h"

namespace velmora {
namespace {

// Milliseconds, as QTest::qWaitFor counts them. Used where a test waits for a Chromium it launched
// itself to come up, which takes longer than the other waits.
constexpr int kStartDeadline = 30000;
constexpr int kDeadline = 15000;
constexpr int kRounds = 100;

bool processExists(qint64 pid) {
    // A zombie still has a /proc entry; one that was reaped has none.
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// The two taken off are the entries "." and "..". What matters is the difference between two
// calls, not the absolute number, since whatever the process holds open for other reasons is in
// both.
int openDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).count()) - 2;
}

// Children of this process that have died but were never reaped.
int zombieChildren() {
    int zombies = 0;
    const QString parent = QString::number(getpid());
    // Entries that are no process are in this list too. Most have no stat file to open, and a
    // process can also end between the listing and the open, so a failed open is skipped rather
    // than reported.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // pid (comm) state ppid ...: the fields after the last ')'.
        const QByteArray line = stat.readAll();
        // The name in parentheses may itself hold spaces and parentheses, so the split starts
        // after the last one. "812 (an (odd) name) Z 640 ..." gives "Z" and "640" as the first two
        // fields; the 2 steps over the parenthesis and the space.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1] == parent.toLatin1()) {
            ++zombies;
        }
    }
    return zombies;
}

// A Chromium the test starts itself, answering the DevTools protocol on
// 127.0.0.1:9222 as a browser the user left running would.
class RunningChromium {
public:
    // Returns as soon as the process is launched. Tests wait on answers() before they use the
    // port.
    explicit RunningChromium(const QString& url) {
        QStringList arguments = test::browserTestFlags();
        // The popup page calls window.open without a user's click, which Chromium would otherwise
        // block.
        arguments << QStringLiteral("--remote-debugging-port=9222")
                  << QStringLiteral("--user-data-dir=") + profile_.path()
                  << QStringLiteral("--disable-popup-blocking") << url;
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(test::fencedBrowser(), arguments);
    }
    ~RunningChromium() {
        // processId() is 0 once the process has ended, and kill() with 0 would signal the test's
        // whole process group, so the state is checked first. SIGKILL also ends a browser that
        // stop() has left suspended.
        if (process_.state() != QProcess::NotRunning) {
            kill(static_cast<pid_t>(process_.processId()), SIGKILL);
            process_.waitForFinished(kDeadline);
        }
    }

    // Tells that something accepts connections on the port, not that it speaks DevTools. Each call
    // makes a fresh connection, dropped on return, and blocks for up to a second.
    bool answers() {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), 9222);
        return socket.waitForConnected(1000);
    }
    // A browser suspended by stop() still counts as running.
    bool isRunning() const { return process_.state() == QProcess::Running; }
    // A suspended process keeps its sockets open, so the peer sees no disconnect, just silence.
    void stop() { kill(static_cast<pid_t>(process_.processId()), SIGSTOP); }
    void resume() { kill(static_cast<pid_t>(process_.processId()), SIGCONT); }

private:
    // Declared before the process so that it is destroyed after it: the folder is deleted once the
    // browser that writes to it is gone.
    QTemporaryDir profile_;
    QProcess process_;
};

class BrowserLinkTest : public testing::Test {
protected:
    // The body runs after the members below are built, so the variable is set in time for the
    // browsers the tests start, but not yet while `automation` is constructed.
    BrowserLinkTest() {
        // The temporary profile's life: made, removed when its browser ends.
        qputenv("VELMORA_BROWSER_PROFILE", "temporary");
        // Pages that report what the browser did by asking for another page.
        server.setPage(QStringLiteral("/popup"),
                       "<script>window.open('/opened'); fetch('/popup-done');</script>");
        // Each of the three calls blocks the script until its dialog is closed, so the fetch is
        // sent only when all three are gone, and its query carries what the page got back.
        server.setPage(QStringLiteral("/dialogs"),
                       "<script>alert('a'); const c = confirm('c'); const p = prompt('p', 'x');"
                       "fetch('/dismissed?confirm=' + c + '&prompt=' + p);</script>");
        window.setOuterSize({201, 45});  // 3015 x 675 twips
    }
    ~BrowserLinkTest() override { qunsetenv("VELMORA_BROWSER_PROFILE"); }

    // Asks for the windows anew on each call. The cast gives null for a window of another kind,
    // and the callers use the pointers unchecked, so they rely on each window being a PageWindow.
    std::vector<std::shared_ptr<cdp::PageWindow>> pageWindows() {
        std::vector<std::shared_ptr<cdp::PageWindow>> pages;
        for (const auto& window : automation.openWindows()) {
            pages.push_back(std::dynamic_pointer_cast<cdp::PageWindow>(window));
        }
        return pages;
    }

    // Gives 0 when there is no started browser, and also when there is more than one. A test that
    // compares the result with an older pid therefore has to check for 0 as well.
    qint64 startedProcess() {
        const auto started = automation.startedBrowsers();
        return started.size() == 1 ? started[0].processId : 0;
    }

    // The order of the members matters: `log` comes before the fakes that refer to it, and
    // `control` comes last because it is built on the ones above, so it is also the first to be
    // destroyed.
    test::LoopbackServer server;
    fake::CallLog log;
    // Records messages instead of showing a modal box that would stall the test.
    fake::FakeDialogs dialogs{log};
    fake::FakeMonitorWindow window{log};
    x11::X11UserInput input;
    PointerSweep pointer{input, window};
    chromium::ChromiumAutomation automation;
    BrowserSession control{automation, dialogs, pointer, server.url("/support").toStdString()};
};

TEST_F(BrowserLinkTest, AttachesToARunningBrowserSendsItToTheSupportPageAndLeavesItRunning) {
    RunningChromium running(server.url(QStringLiteral("/start")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.answers(); }, kStartDeadline));
    // An open port does not yet mean a page. The request for /start shows that the browser has
    // begun to load its first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.wasAskedFor("/start"); }, kStartDeadline));

    EXPECT_EQ(control.open(), true);

    EXPECT_EQ(control.foundRunning(), true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.wasAskedFor("/support"); }, kDeadline));
    // Together with foundRunning() this shows that the browser was attached to, with no second one
    // started beside it.
    EXPECT_TRUE(automation.startedBrowsers().empty());
    EXPECT_TRUE(dialogs.messages.empty());

    control.release();

    EXPECT_FALSE(control.hasBrowser());
    // Letting go must not end a browser the link did not start: both its process and its port have
    // to survive release().
    EXPECT_TRUE(running.isRunning());
    EXPECT_TRUE(running.answers());
}

TEST_F(BrowserLinkTest, APageThatOpensAWindowLeavesTheReferenceOnItsOwnWindow) {
    RunningChromium running(server.url(QStringLiteral("/start")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.answers(); }, kStartDeadline));
    ASSERT_EQ(control.open(), true);

    // The page opens /opened by script. Waiting for that request before the next show() makes sure
    // the second window exists by the time the reference is used again.
    control.show(server.url(QStringLiteral("/popup")).toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.wasAskedFor("/opened"); }, kDeadline));
    control.show(server.url(QStringLiteral("/after")).toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.wasAskedFor("/after"); }, kDeadline));

    EXPECT_TRUE(control.hasBrowser());
    // The opener went on to the next address; the new window stayed where it opened.
    const auto addresses = [&] {
        QStringList paths;
        for (const auto& page : pageWindows()) {
            paths << QUrl(QString::fromStdString(page->locationUrl())).path();
        }
        // Sorted, so that the comparison does not depend on the order in which the windows are
        // listed.
        paths.sort();
        return paths;
    };
    // Had the reference moved to the new window, that one would have gone to /after and the list
    // would read "/after /popup". It is polled because a window's address may lag behind the
    // request the server saw.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return addresses() == QStringList({"/after", "/opened"});
        },
        kDeadline))
        << addresses().join(' ').toStdString();
    control.release();
}

TEST_F(BrowserLinkTest, StartsABrowserAtItsHomePageAndQuitsItOnRelease) {
    EXPECT_EQ(control.open(), true);

    EXPECT_EQ(control.foundRunning(), false);
    const auto started = automation.startedBrowsers();
    ASSERT_EQ(started.size(), 1u);
    // Pid and folder are noted while the browser is still listed; after release() they are needed
    // to check that both are gone.
    const qint64 pid = started[0].processId;
    const QString profile = QString::fromStdString(started[0].profileFolder);
    // The mode must be exactly 0700: the profile is open to its owner and closed to group and
    // others.
    EXPECT_EQ(std::filesystem::status(profile.toStdString()).permissions(),
              std::filesystem::perms::owner_all);
    const auto pages = pageWindows();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0]->processId(), 0);
    EXPECT_EQ(pages[0]->visible(), true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QString::fromStdString(pages[0]->locationUrl()).startsWith("chrome://new"); },
        kDeadline))
        << pages[0]->locationUrl();
    // Unlike a browser that was found running, a started one is not sent to the support page: the
    // server has seen no request at all.
    EXPECT_TRUE(server.requests().isEmpty());

    control.release();

    EXPECT_FALSE(control.hasBrowser());
    // Waits for the process to be reaped, not merely dead, since a zombie would still be found in
    // /proc.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !processExists(pid); }, kDeadline));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(profile); }, kDeadline));
}

TEST_F(BrowserLinkTest, WithNoBrowserToAttachToOrStartItSaysItCannotActivateOne) {
    const QByteArray path = qgetenv("PATH");
    // With an empty search path no browser can be found to start, and this test puts none on 9222
    // to attach to. The variable belongs to the whole process, so it is restored before the
    // checks.
    qputenv("PATH", QByteArrayLiteral("/nonexistent"));

    EXPECT_EQ(control.open(), false);

    qputenv("PATH", path);
    EXPECT_FALSE(control.hasBrowser());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Can't activate Explorer"});
    // The failed attempt must not leave a busy pointer behind.
    EXPECT_EQ(dialogs.pointer, MousePointer::Default);
}

TEST_F(BrowserLinkTest, KillingTheStartedBrowserClearsTheReferenceAndTheNextOpenStartsAnother) {
    ASSERT_EQ(control.open(), true);
    const qint64 pid = startedProcess();
    const QString profile =
        QString::fromStdString(automation.startedBrowsers().at(0).profileFolder);

    // SIGKILL cannot be caught, so the browser gets no chance to tidy up: removing its profile is
    // left to this side.
    kill(static_cast<pid_t>(pid), SIGKILL);

    // Nothing is called on `control` but the query itself. The loss has to be noticed while
    // qWaitFor runs the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !control.hasBrowser(); }, kDeadline));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !processExists(pid); }, kDeadline));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(profile); }, kDeadline));
    // With the reference cleared, show() reports the loss by throwing and does not quietly start a
    // new browser; that takes another open().
    EXPECT_THROW(control.show(server.url("/lost").toStdString()), Failure);

    ASSERT_EQ(control.open(), true);
    EXPECT_EQ(control.foundRunning(), false);
    EXPECT_NE(startedProcess(), pid);
    EXPECT_NE(startedProcess(), 0);
    control.release();
}

TEST_F(BrowserLinkTest, DialogsAreDismissedOnceSilent) {
    ASSERT_EQ(control.open(), true);

    control.show(server.url(QStringLiteral("/dialogs")).toStdString());

    // The values tell dismissal from acceptance: a dismissed confirm returns false and a dismissed
    // prompt null, while accepting them would have sent true and the prompt's default, x.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server.wasAskedFor("/dismissed?confirm=false&prompt=null"); }, kDeadline))
        << server.requests().join(' ').toStdString();
    control.release();
}

TEST_F(BrowserLinkTest, AnAddressWithQuotesBackslashesNewlinesAndNonAsciiArrivesAsSent) {
    ASSERT_EQ(control.open(), true);
    // Holds characters that end or alter a quoted string in a script or in JSON, plus letters
    // outside ASCII, so a missing escape on the way to the browser would change or lose the
    // address.
    const QString query =
        QStringLiteral("q=\"quoted\"&b=back\\slash&n=new\nline&u=Gr\u00fc\u00dfe\u20ac");

    control.show(server.url(QStringLiteral("/echo?") + query).toStdString());

    // URL parsing drops newlines and percent-encodes what HTTP cannot carry;
    // decoded, the rest of the address is exactly what was sent.
    QString expected = query;
    // "n=new\nline" is therefore expected as "n=newline".
    expected.remove(QLatin1Char('\n'));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& target : server.requests()) {
                // Takes everything after the first question mark. The target is plain ASCII at
                // this point; decoding reads the percent codes as UTF-8, so %E2%82%AC becomes the
                // euro sign again.
                const QString sent = QUrl::fromPercentEncoding(target.section('?', 1).toLatin1());
                if (target.startsWith("/echo?") && sent == expected) {
                    return true;
                }
            }
            return false;
        },
        kDeadline))
        << server.requests().join(' ').toStdString();
    control.release();
}

// The answer to a DevTools command: its id, then `rest`.
QByteArray answerWith(const QByteArray& command, const QByteArray& rest) {
    // A reply must carry the id of its command to be matched with it. For a command with id 7 and
    // the rest "result":"x" this gives {"id":7,"result":"x"}.
    const auto id = QJsonDocument::fromJson(command).object().value("id").toInteger();
    return "{\"id\":" + QByteArray::number(id) + "," + rest + "}";
}

// The name also becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct ImpostorCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need comes in as arguments.
    void (*arrange)(test::DevToolsImpostor&, const test::LoopbackServer&);
};

// Names the case in test output.
void PrintTo(const ImpostorCase& c, std::ostream* out) {
    *out << c.name;
}

class ImpostorOn9222 : public BrowserLinkTest, public testing::WithParamInterface<ImpostorCase> {};

TEST_P(ImpostorOn9222, IsNoBrowserAndNothingEscapesOrPilesUp) {
    test::DevToolsImpostor impostor;
    ASSERT_TRUE(impostor.isListening());
    // Has to come before the search, which is what makes the impostor answer.
    GetParam().arrange(impostor, server);

    std::vector<std::shared_ptr<Browser>> windows;
    EXPECT_NO_THROW(windows = automation.openWindows());

    EXPECT_TRUE(windows.empty());
    // Without this an empty result would prove nothing: it shows that the impostor was reached and
    // then turned down.
    EXPECT_GT(impostor.connections(), 0);
    // Neither followed somewhere else nor read to the end.
    EXPECT_FALSE(server.wasAskedFor("/json/version"));
    // An endless body has no end to wait for, so the count stays below 64 MiB only if the reader
    // gives up by itself.
    EXPECT_LT(impostor.versionBytesSent(), 64 * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImpostorOn9222,
    testing::Values(
        ImpostorCase{"RedirectsElsewhere",
                     [](test::DevToolsImpostor& impostor, const test::LoopbackServer& server) {
                         // Points at the test's own server, so that a redirect that was followed
                         // would show up among its requests.
                         impostor.versionResponse = "HTTP/1.1 302 Found\r\nLocation: " +
                                                    server.url("/json/version").toUtf8() +
                                                    "\r\nContent-Length: 0\r\n\r\n";
                     }},
        ImpostorCase{"SendsAnEndlessBody",
                     [](test::DevToolsImpostor& impostor, const test::LoopbackServer&) {
                         impostor.endlessVersionBody = true;
                     }},
        ImpostorCase{"RefusesWithAText",
                     [](test::DevToolsImpostor& impostor, const test::LoopbackServer&) {
                         // A proper version reply gets the search past the first step, so that the
                         // malformed answer to a DevTools command is what is tested. The next
                         // three cases do the same.
                         impostor.versionResponse = test::DevToolsImpostor::versionNamingEndpoint();
                         impostor.answer = [](const QByteArray& command) {
                             // In the protocol an error is an object; here it is bare text, which
                             // code that reads members from it would trip over.
                             return answerWith(command, R"("error":"refused")");
                         };
                     }},
        ImpostorCase{"AnswersWithAText",
                     [](test::DevToolsImpostor& impostor, const test::LoopbackServer&) {
                         impostor.versionResponse = test::DevToolsImpostor::versionNamingEndpoint();
                         impostor.answer = [](const QByteArray& command) {
                             // A result that is text instead of an object.
                             return answerWith(command, R"("result":"x")");
                         };
                     }},
        ImpostorCase{"NamesItsProductWithANumber",
                     [](test::DevToolsImpostor& impostor, const test::LoopbackServer&) {
                         impostor.versionResponse = test::DevToolsImpostor::versionNamingEndpoint();
                         impostor.answer = [](const QByteArray& command) {
                             // The result has the right shape this time, but the product is a
                             // number where text belongs.
                             return answerWith(command, R"("result":{"product":1})");
                         };
                     }},
        ImpostorCase{"AnswersWithAHugeMessage",
                     [](test::DevToolsImpostor& impostor, const test::LoopbackServer&) {
                         impostor.versionResponse = test::DevToolsImpostor::versionNamingEndpoint();
                         impostor.answer = [](const QByteArray& command) {
                             // Well formed, and with a product that looks like Chrome's: what is
                             // wrong is the size, 8,388,608 bytes of filler in one message.
                             return answerWith(command, "\"result\":{\"product\":\"Chrome/" +
                                                            QByteArray(8 * 1024 * 1024, 'x') +
                                                            "\"}");
                         };
                     }}),
    [](const auto& info) { return info.param.name; });

// A look-alike on 9222, run as another user or as ourselves, that writes
// the port of each peer that connects to it on a line of its output.
class ListenerOfAUser {
public:
    explicit ListenerOfAUser(bool otherUser) {
        // Every line is flushed, since output to a pipe would otherwise sit in Python's buffer.
        // SO_REUSEADDR lets the second listener bind although connections closed by the first may
        // still linger on the port.
        const QString script = QStringLiteral(
            "import socket\n"
            "s = socket.socket()\n"
            "s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
            "s.bind(('127.0.0.1', 9222))\n"
            "s.listen()\n"
            "print('ready', flush=True)\n"
            "while True:\n"
            "    c, peer = s.accept()\n"
            "    print(peer[1], flush=True)\n"
            "    c.close()\n");
        // The system's own, which any user may run.
        QStringList command = {QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"), script};
        if (otherUser) {
            // setpriv replaces itself with the interpreter, so processId() is the listener's own
            // pid. Changing user takes privileges; without them setpriv exits, "ready" is not
            // written and the test stops at its first wait.
            command =
                QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                            QStringLiteral("--clear-groups")} +
                command;
            process_.start(QStringLiteral("setpriv"), command);
        } else {
            // start() takes the list by reference, so it sees it without the program's name,
            // whichever argument is evaluated first.
            process_.start(command.takeFirst(), command);
        }
    }
    ~ListenerOfAUser() {
        kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(kDeadline);
    }

    // The lines written so far: "ready", then one peer port per connection.
    QList<QByteArray> lines() {
        // Each read returns just what is new, so the output is gathered here. After
        // "ready\n40112\n" the split gives "ready", "40112" and an empty last entry.
        output_ += process_.readAllStandardOutput();
        return output_.split('\n');
    }

private:
    QProcess process_;
    QByteArray output_;
};

TEST_F(BrowserLinkTest, AListenerOn9222OfAnotherUserIsNotEvenConnectedTo) {
    for (const bool otherUser : {true, false}) {
        ListenerOfAUser listener(otherUser);
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener.lines().contains("ready"); }, kDeadline))
            << "other user: " << otherUser;

        EXPECT_TRUE(automation.openWindows().empty());

        // A connection of the test's own comes after any that was made
        // while looking for a browser.
        QTcpSocket marker;
        marker.connectToHost(QStringLiteral("127.0.0.1"), 9222);
        ASSERT_TRUE(marker.waitForConnected(kDeadline));
        // The script prints the port of its peer, which is this socket's local port; that is how
        // the marker is told from other connections.
        const QByteArray markerPort = QByteArray::number(marker.localPort());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return listener.lines().contains(markerPort); }, kDeadline));
        const auto lines = listener.lines();
        // The script accepts one connection at a time, so lines keep the order of connecting. With
        // "ready", 40112 and the marker 40230 this is 2 - 0 - 1 = 1 earlier connection; with the
        // marker right after "ready" it is 0.
        const auto before = lines.indexOf(markerPort) - lines.indexOf("ready") - 1;
        // Another user's listener is never asked; our own is, as the contrast.
        EXPECT_EQ(before > 0, !otherUser) << "other user: " << otherUser;
    }
}

TEST(AbandonedProfiles, OfOursWhoseOwnerIsGoneAreRemovedAtStartAndNothingElse) {
    const QDir temporary(QDir::tempPath());
    // The subfolder makes the profile non-empty, so removing it takes a recursive delete. The lock
    // file is closed again at once: it exists, but nobody holds a lock on it.
    const auto makeProfile = [&](const QString& name, bool withLock) {
        const QString folder = temporary.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder + "/Default"));
        if (withLock) {
            QFile lock(folder + "/velmora.lock");
            EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
        }
        return folder;
    };
    // Of the folders made here, this one has the name, the lock file and no holder of the lock.
    // Each of the others departs from it in one respect, such as its name, its owner or its lock.
    const QString abandoned = makeProfile("velmora-profile-abandoned", true);
    const QString owned = makeProfile("velmora-profile-owned", true);
    const QString unlocked = makeProfile("velmora-profile-nolock", false);
    const QString foreign = makeProfile("velmora-profile-foreign", true);
    const QString elsewhere = makeProfile("elsewhere", true);
    const QString otherName = makeProfile("other-profile-x", true);
    // The name matches and the folder behind it has a free lock, yet it is a link: following it
    // would delete something elsewhere.
    QFile::link(elsewhere, temporary.filePath("velmora-profile-link"));
    // Only root can hand a folder to another user.
    const bool foreignMade = chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0;
    // A live owner holds the lock.
    const int held = open(QFile::encodeName(owned + "/velmora.lock").constData(), O_RDWR);
    // A flock belongs to the open file, not to the process, so a second open() of the same file is
    // refused the lock even within this process. That lets the test play the live owner.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

    // Constructing the object is the whole step under test; the checks follow directly.
    chromium::ChromiumAutomation automation;

    EXPECT_FALSE(QFileInfo::exists(abandoned));
    // exists() follows links, so the check on the link also requires its target to be there still.
    for (const QString& kept :
         {owned, unlocked, elsewhere, otherName, temporary.filePath("velmora-profile-link")}) {
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    }
    // Run as root, the folder belongs to someone else and must stay. Otherwise chown fails, the
    // folder is still ours with a free lock, and it must go like the abandoned one.
    EXPECT_EQ(QFileInfo::exists(foreign), foreignMade);
    // Closing the descriptor gives up the lock, so it has to wait until the checks are done.
    close(held);
    for (const QString& folder : {owned, unlocked, foreign, elsewhere, otherName}) {
        QDir(folder).removeRecursively();
    }
    QFile::remove(temporary.filePath("velmora-profile-link"));
}

TEST_F(BrowserLinkTest, AStartedBrowserThatStopsAnsweringIsDroppedEndedAndReplaced) {
    ASSERT_EQ(control.open(), true);
    const qint64 hung = startedProcess();
    const QString profile =
        QString::fromStdString(automation.startedBrowsers().at(0).profileFolder);
    QElapsedTimer elapsed;
    elapsed.start();

    // The process stays alive and its pipe open, so there is no end of stream to react to; the
    // loss shows only in the missing answer.
    kill(static_cast<pid_t>(hung), SIGSTOP);
    EXPECT_THROW(control.show(server.url("/unanswered").toStdString()), Failure);
    EXPECT_FALSE(control.hasBrowser());
    ASSERT_EQ(control.open(), true);

    std::printf("from SIGSTOP to a new browser held: %.1f s\n", elapsed.elapsed() / 1000.0);
    EXPECT_EQ(control.foundRunning(), false);
    EXPECT_NE(startedProcess(), hung);
    // A suspended process cannot exit by itself, so this passes only if the link ended it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !processExists(hung); }, kDeadline));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(profile); }, kDeadline));
    // The replacement must be usable, not merely present.
    control.show(server.url("/answered").toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.wasAskedFor("/answered"); }, kDeadline));
    control.release();
}

TEST_F(BrowserLinkTest, ABrowserFoundOn9222ThatStopsAnsweringIsOnlyLetGo) {
    RunningChromium running(server.url(QStringLiteral("/start")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.answers(); }, kStartDeadline));
    ASSERT_EQ(control.open(), true);
    ASSERT_EQ(control.foundRunning(), true);

    // The same silence as in the test before, but from a browser the link did not start: it has to
    // drop the reference and leave the process alone.
    running.stop();
    EXPECT_THROW(control.show(server.url("/unanswered").toStdString()), Failure);
    EXPECT_FALSE(control.hasBrowser());

    running.resume();
    EXPECT_TRUE(running.isRunning());
}

TEST_F(BrowserLinkTest, AHundredStartKillRoundsLeaveNoDescriptorOrZombieBehind) {
    struct QuitCounter : BrowserEvents {
        // Not reset between rounds, so after round 3 the total has to be 3. The counter is
        // declared outside the loop and outlives each browser that points to it.
        int quits = 0;
        void onQuit() override { ++quits; }
    } events;
    int descriptorsAfterFirstRound = 0;
    for (int round = 1; round <= kRounds; ++round) {
        QString profile;
        {
            auto browser = automation.createBrowser();
            profile = QString::fromStdString(automation.startedBrowsers().at(0).profileFolder);
            browser->setEvents(&events);
            kill(static_cast<pid_t>(startedProcess()), SIGKILL);
            ASSERT_TRUE(QTest::qWaitFor([&] { return events.quits == round; }, kDeadline))
                << "round " << round;
            // Detaches the counter before the handle is given up at the end of this block, and the
            // handle has to go before the wait for the round's end.
            browser->setEvents(nullptr);
        }
        // The quit comes with the end of the pipe; the round is over once
        // the browser has been reaped and its folder removed.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return automation.startedBrowsers().empty() && !QFileInfo::exists(profile); },
            kDeadline))
            << "round " << round;
        // Lets go of the browsers that have ended, as every search does.
        automation.openWindows();
        // The baseline is taken after one full round, so that what is opened once and kept does
        // not count as a leak. One descriptor lost per round would end 99 above it.
        if (round == 1) {
            descriptorsAfterFirstRound = openDescriptors();
        }
    }
    // A leak grows with the rounds.
    EXPECT_LE(openDescriptors(), descriptorsAfterFirstRound);
    EXPECT_EQ(zombieChildren(), 0);
}

}  // namespace
}  // namespace velmora
