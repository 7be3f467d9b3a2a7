// The remote end to end: the real velmora program on a session bus of the
// test's own, driven by playerctl (MPRIS), by a second start and by its
// request arguments; and, with no bus at all, through its socket in a
// private runtime folder. Then the remote under a hostile world: askers
// that hang up mid-switch, floods and a lack of descriptors, junk at the
// lock's path, a frozen holder, names that would forge the status.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "integration/program_run.h"
#include "support/desktop/loopback_server.h"
#include "support/desktop/private_session_bus.h"
#include "support/desktop/velmora_session.h"
#include "support/private_runtime_folder.h"

namespace velmora::test {
namespace {

constexpr int kStartSeconds = 90;
ProgramRun velmora(const QStringList& arguments) {
    return runToEnd(VELMORA_PROGRAM, arguments);
}

QString playerctl(const QStringList& arguments) {
    return runToEnd("playerctl", QStringList{"--player=velmora"} + arguments)
        .standardOutput.trimmed();
}

// The velmora processes running now, the one under test among them.
int velmoraProcesses() {
    int count = 0;
    for (const QString& name : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget("/proc/" + name + "/exe") ==
            QFileInfo(VELMORA_PROGRAM).canonicalFilePath()) {
            ++count;
        }
    }
    return count;
}

// Velmora with three favorites, 30 seconds a page so that only requests
// switch, started after the first.
class RemoteOnTheBus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.running());
        session.addShortcut("Alpha.url", server.url("/alpha"));
        session.addShortcut("Beta.url", server.url("/beta"));
        session.addShortcut("Gamma.url", server.url("/gamma"));
        session.start({"00300001"});
        ASSERT_TRUE(waitFor([] { return playerctl({"status"}) == "Playing"; }, kStartSeconds))
            << playerctl({"status"}).toStdString();
    }

    PrivateRuntimeFolder runtime;
    PrivateSessionBus bus;
    LoopbackServer server;
    VelmoraSession session;
};

TEST_F(RemoteOnTheBus, PlayerctlSwitchesPausesAndReadsTheFavorite) {
    EXPECT_EQ(playerctl({"metadata", "xesam:title"}), "Alpha");

    playerctl({"next"});
    EXPECT_TRUE(waitFor([&] { return pagesAsked(server).contains("/beta"); }, 30))
        << pagesAsked(server).join(' ').toStdString();
    EXPECT_TRUE(waitFor([] { return playerctl({"metadata", "xesam:title"}) == "Beta"; }, 10));
    EXPECT_EQ(playerctl({"metadata", "xesam:url"}), server.url("/beta"));

    playerctl({"play-pause"});
    EXPECT_TRUE(waitFor([] { return playerctl({"status"}) == "Paused"; }, 10));
    EXPECT_TRUE(velmora({"--status"}).standardOutput.contains("State: paused"));
    playerctl({"play-pause"});
    EXPECT_TRUE(waitFor([] { return playerctl({"status"}) == "Playing"; }, 10));
}

TEST_F(RemoteOnTheBus, PlayerctlFollowsChangesAsTheyAreAnnounced) {
    // --follow prints each change that PropertiesChanged announces.
    QProcess follow;
    follow.start("playerctl", {"--player=velmora", "--follow", "metadata", "xesam:title"});
    ASSERT_TRUE(waitFor([&] { return follow.readAllStandardOutput().contains("Alpha"); }, 10));

    velmora({"--next"});

    EXPECT_TRUE(waitFor([&] { return follow.readAllStandardOutput().contains("Beta"); }, 10));
    follow.kill();
    follow.waitForFinished();
}

TEST_F(RemoteOnTheBus, ASecondStartShowsTheFirstOnesWindowAndEndsWell) {
    ASSERT_TRUE(session.visibleWindowTitles().isEmpty());
    const int before = velmoraProcesses();

    const ProgramRun second = velmora({"0005"});

    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.standardOutput.count('\n'), 1) << second.standardOutput.toStdString();
    EXPECT_TRUE(second.standardOutput.contains("already runs"))
        << second.standardOutput.toStdString();
    EXPECT_TRUE(waitFor([&] { return !session.visibleWindowTitles().isEmpty(); }, 10));
    EXPECT_TRUE(session.running());
    EXPECT_EQ(velmoraProcesses(), before);
    EXPECT_EQ(session.windowTitles().size(), 1) << session.windowTitles().join('|').toStdString();
}

TEST_F(RemoteOnTheBus, TheRequestArgumentsReachTheRunningVelmora) {
    const ProgramRun next = velmora({"--next"});
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.standardOutput.toStdString(), "velmora: favorite 2 of 3: Beta\n");

    EXPECT_EQ(velmora({"--previous"}).standardOutput.toStdString(),
              "velmora: favorite 1 of 3: Alpha\n");
    EXPECT_EQ(velmora({"--pause"}).standardOutput.toStdString(), "velmora: paused\n");
    EXPECT_EQ(velmora({"--pause"}).standardOutput.toStdString(), "velmora: paused\n");

    const ProgramRun status = velmora({"--status"});
    EXPECT_EQ(status.exitCode, 0);
    const QStringList lines = status.standardOutput.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << status.standardOutput.toStdString();
    EXPECT_EQ(lines[0], "Favorite 1 of 3: Alpha");
    EXPECT_EQ(lines[1], "Address: " + server.url("/alpha"));
    EXPECT_TRUE(lines[2].startsWith("Seconds left: ")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "State: paused");

    EXPECT_EQ(velmora({"--resume"}).standardOutput.toStdString(), "velmora: running\n");
    EXPECT_TRUE(waitFor([&] { return pagesAsked(server).contains("/alpha"); }, 10));
}

TEST(RemoteWithoutVelmora, EveryRequestSaysNoneRunsOnStandardErrorAndFails) {
    PrivateRuntimeFolder runtime;
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.running());
    for (const char* request : {"--next", "--previous", "--pause", "--resume", "--status"}) {
        const ProgramRun run = velmora({request});

        EXPECT_EQ(run.exitCode, 1) << request;
        EXPECT_TRUE(run.standardOutput.isEmpty()) << request;
        EXPECT_EQ(run.standardError.toStdString(), "velmora: no Velmora runs in this session\n");
    }
}

// Without a session bus: the lock and the socket in the runtime folder.
class RemoteWithoutBus : public ::testing::Test {
protected:
    void SetUp() override {
        previousBus_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime.path().toUtf8() + "/no-bus");
    }
    void TearDown() override { qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus_); }

    PrivateRuntimeFolder runtime;
    LoopbackServer server;
    VelmoraSession session;

private:
    QByteArray previousBus_;
};

TEST_F(RemoteWithoutBus, RequestsAndASecondStartGoThroughTheRuntimeFolder) {
    session.addShortcut("Alpha.url", server.url("/alpha"));
    session.addShortcut("Beta.url", server.url("/beta"));
    session.start({"00300001"});
    ASSERT_TRUE(
        waitFor([] { return velmora({"--status"}).standardOutput.startsWith("Favorite 1 of 2"); },
                kStartSeconds));

    EXPECT_EQ(velmora({"--next"}).standardOutput.toStdString(), "velmora: favorite 2 of 2: Beta\n");
    EXPECT_TRUE(waitFor([&] { return pagesAsked(server).contains("/beta"); }, 30));

    const ProgramRun second = velmora({});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.standardOutput.contains("already runs"))
        << second.standardOutput.toStdString();
    EXPECT_TRUE(session.running());
}

// A socket in the runtime folder that answers every request as if it were
// a running Velmora.
class ImpostorSocket {
public:
    explicit ImpostorSocket(const QString& folder) {
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* connection = server_.nextPendingConnection()) {
                connection->write("Favorite 9 of 9: impostor\n");
                connection->disconnectFromServer();
            }
        });
        server_.listen(folder + "/velmora.socket");
    }

private:
    QLocalServer server_;
};

// Runs velmora while the test's own event loop goes on, so that a socket of
// the test's can answer it.
ProgramRun velmoraBesideTheTest(const QStringList& arguments) {
    QProcess process;
    process.start(VELMORA_PROGRAM, arguments);
    if (!waitFor([&] { return process.state() == QProcess::NotRunning; }, 30)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST_F(RemoteWithoutBus, ASocketInARuntimeFolderOthersMayUseIsNeverAsked) {
    ImpostorSocket impostor(runtime.path());
    // In the private folder it is taken for a running Velmora: the run below
    // would see it if the folder's mode were not checked.
    ASSERT_EQ(velmoraBesideTheTest({"--status"}).standardOutput, "Favorite 9 of 9: impostor\n");

    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
    const ProgramRun run = velmoraBesideTheTest({"--status"});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardOutput.isEmpty()) << run.standardOutput.toStdString();
}

// The hostile world's tools: raw clients of the socket, a frozen holder.

QString socketIn(const PrivateRuntimeFolder& runtime) {
    return runtime.path() + "/velmora.socket";
}

// A connection to the socket at `path`, not yet sending; -1 when none was
// made (nonblocking: a full queue refuses at once).
int connectRaw(const QString& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// How an asker leaves after sending its request.
enum class Leaving { ClosesAtOnce, HalfCloses, IsKilled };

// Sends `word` and leaves as `leaving` says, before any answer is read.
void askAndLeave(const QString& path, const char* word, Leaving leaving) {
    if (leaving == Leaving::IsKilled) {
        // A process of its own, killed once it has sent the request.
        QProcess asker;
        asker.start("python3", {"-c",
                                "import socket,sys\n"
                                "s=socket.socket(socket.AF_UNIX)\n"
                                "s.connect(sys.argv[1])\n"
                                "s.sendall(sys.argv[2].encode()+b'\\n')\n"
                                "print('sent',flush=True)\n"
                                "sys.stdin.read()\n",
                                path, word});
        waitFor([&] { return asker.readAllStandardOutput().contains("sent"); }, 10);
        asker.kill();
        asker.waitForFinished();
        return;
    }
    const int socket = connectRaw(path);
    ASSERT_GE(socket, 0);
    const std::string request = std::string(word) + "\n";
    ASSERT_EQ(::send(socket, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    if (leaving == Leaving::HalfCloses) {
        ::shutdown(socket, SHUT_WR);
    }
    ::close(socket);
}

bool answersStatus() {
    return velmora({"--status"}).standardOutput.startsWith("Favorite ");
}

// Velmora with three favorites in the runtime folder, 30 seconds a page.
class HostileWorldWithoutBus : public RemoteWithoutBus {
protected:
    void startVelmora() {
        session.addShortcut("Alpha.url", server.url("/alpha"));
        session.addShortcut("Beta.url", server.url("/beta"));
        session.addShortcut("Gamma.url", server.url("/gamma"));
        session.captureErrors();
        session.start({"00300001"});
        ASSERT_TRUE(waitFor(answersStatus, kStartSeconds)) << session.errors().toStdString();
    }
    // The lines velmora wrote on stderr that hold `text`.
    int linesWith(const QString& text) {
        return static_cast<int>(session.errors().split('\n').filter(text).size());
    }
};

TEST_F(HostileWorldWithoutBus, AskersThatLeaveMidSwitchLeaveItRunningItsCycle) {
    ASSERT_NO_FATAL_FAILURE(startVelmora());
    for (const Leaving leaving : {Leaving::ClosesAtOnce, Leaving::HalfCloses, Leaving::IsKilled}) {
        for (int round = 0; round < 20; ++round) {
            askAndLeave(socketIn(runtime), round % 2 == 0 ? "next" : "previous", leaving);
            ASSERT_TRUE(waitFor(answersStatus, 30))
                << "gone after round " << round << " of way " << static_cast<int>(leaving);
        }
    }
    EXPECT_TRUE(session.running());
    EXPECT_TRUE(velmora({"--status"}).standardOutput.contains("State: running"));
    EXPECT_TRUE(velmora({"--next"}).standardOutput.startsWith("velmora: favorite "));
    EXPECT_TRUE(pagesAsked(server).contains("/beta")) << pagesAsked(server).join(' ').toStdString();
}

// Sets the open-file limit of process `pid` (the soft one, which the
// process meets).
void limitDescriptors(qint64 pid, rlim_t most) {
    rlimit limit{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_NOFILE, nullptr, &limit), 0);
    limit.rlim_cur = most;
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_NOFILE, &limit, nullptr), 0);
}

int openDescriptors(qint64 pid) {
    return static_cast<int>(QDir(QString("/proc/%1/fd").arg(pid))
                                .entryList(QDir::NoDotAndDotDot | QDir::System)
                                .size());
}

// Connections that the test holds open, closed when it ends.
class HeldConnections {
public:
    HeldConnections(const QString& path, int count) {
        for (int i = 0; i < count; ++i) {
            if (const int socket = connectRaw(path); socket >= 0) {
                sockets_.push_back(socket);
            }
        }
    }
    ~HeldConnections() {
        for (const int socket : sockets_) {
            ::close(socket);
        }
    }
    int size() const { return static_cast<int>(sockets_.size()); }

private:
    std::vector<int> sockets_;
};

TEST_F(HostileWorldWithoutBus, TheSocketOutlivesAFloodOfHeldConnectionsAndALackOfDescriptors) {
    ASSERT_NO_FATAL_FAILURE(startVelmora());
    const qint64 pid = session.pid();
    // The limit a systemd user unit gets, scaled down: a flood of held
    // connections would take every descriptor if all were accepted.
    limitDescriptors(pid, 256);
    {
        const HeldConnections flood(socketIn(runtime), 400);
        EXPECT_GT(flood.size(), 32);
        EXPECT_TRUE(waitFor(answersStatus, 20)) << "no answer during the flood";
    }
    EXPECT_TRUE(QFileInfo::exists(socketIn(runtime)));
    EXPECT_TRUE(waitFor(answersStatus, 20));

    // Descriptors short for other reasons: accepts fail.
    limitDescriptors(pid, static_cast<rlim_t>(openDescriptors(pid)));
    {
        const HeldConnections crowd(socketIn(runtime), 40);
        EXPECT_TRUE(waitFor([&] { return linesWith("out of file descriptors") > 0; }, 10));
        // An asker meanwhile hears at once that it was not heard.
        const HeldConnections more(socketIn(runtime), 40);
        EXPECT_TRUE(waitFor([&] { return !velmora({"--status"}).standardError.isEmpty(); }, 10));
    }
    limitDescriptors(pid, 1024);
    EXPECT_TRUE(QFileInfo::exists(socketIn(runtime)));
    EXPECT_TRUE(waitFor(answersStatus, 20)) << session.errors().toStdString();
    EXPECT_EQ(linesWith("out of file descriptors"), 1) << session.errors().toStdString();
    EXPECT_TRUE(session.running());
}

TEST_F(HostileWorldWithoutBus, ASocketFileThatGoesIsMadeAgain) {
    ASSERT_NO_FATAL_FAILURE(startVelmora());
    ASSERT_TRUE(QFile::remove(socketIn(runtime)));

    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(socketIn(runtime)); }, 10));
    EXPECT_TRUE(waitFor(answersStatus, 20));
    EXPECT_TRUE(waitFor([&] { return linesWith("was gone; listening there again") == 1; }, 10))
        << session.errors().toStdString();
}

TEST_F(HostileWorldWithoutBus, ADanglingLinkAtTheLocksPathPassesForNoVelmora) {
    ASSERT_TRUE(QFile::link(runtime.path() + "/nowhere", runtime.path() + "/velmora.lock"));

    ASSERT_NO_FATAL_FAILURE(startVelmora());

    EXPECT_TRUE(waitFor(
        [&] { return linesWith("is no lock of a running Velmora; it is removed") == 1; }, 10))
        << session.errors().toStdString();
    const ProgramRun second = velmora({});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.standardOutput.contains("already runs"));
}

// A second start while the running Velmora is stopped (SIGSTOP): it holds
// the session and cannot answer.
void expectASecondStartBesideAFrozenOneToFail(VelmoraSession& session) {
    // Never 0 or less: that would stop the test's own process group.
    ASSERT_GT(session.pid(), 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(session.pid()), SIGSTOP), 0);
    const ProgramRun second = velmora({});
    ::kill(static_cast<pid_t>(session.pid()), SIGCONT);

    EXPECT_NE(second.exitCode, 0);
    EXPECT_FALSE(second.standardOutput.contains("window is shown"))
        << second.standardOutput.toStdString();
    EXPECT_TRUE(second.standardError.contains("did not answer within 10 s"))
        << second.standardError.toStdString();
    EXPECT_TRUE(waitFor(answersStatus, 20));
}

TEST_F(HostileWorldWithoutBus, ASecondStartBesideAFrozenOneSaysSoAndFails) {
    ASSERT_NO_FATAL_FAILURE(startVelmora());
    expectASecondStartBesideAFrozenOneToFail(session);
}

TEST_F(RemoteOnTheBus, ASecondStartBesideAFrozenOneSaysSoAndFails) {
    expectASecondStartBesideAFrozenOneToFail(session);
}

TEST(RemoteOfHostileNames, TheStatusKeepsItsFourLinesAndTheMediaPlayerTheName) {
    PrivateRuntimeFolder runtime;
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.running());
    LoopbackServer server;
    VelmoraSession session;
    const QString forged = "Evil\nState: paused\x1b]0;owned\x07";
    session.addShortcut(forged + ".url", server.url("/evil\x1b[2J"));
    session.start({"0030"});
    ASSERT_TRUE(waitFor([] { return playerctl({"status"}) == "Playing"; }, kStartSeconds));

    const ProgramRun status = velmora({"--status"});
    const QStringList lines = status.standardOutput.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << status.standardOutput.toStdString();
    EXPECT_EQ(lines[0], "Favorite 1 of 1: Evil?State: paused?]0;owned?");
    EXPECT_EQ(lines[1], "Address: " + server.url("/evil?[2J"));
    EXPECT_EQ(lines[3], "State: running");
    EXPECT_FALSE(status.standardOutput.contains('\x1b'));
    EXPECT_EQ(velmora({"--next"}).standardOutput.count('\n'), 1);

    EXPECT_EQ(playerctl({"metadata", "xesam:title"}), forged);
}

}  // namespace
}  // namespace velmora::test
