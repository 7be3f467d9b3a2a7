// The remote end to end: the real velmora program on a session bus of the
// test's own, driven by playerctl (MPRIS), by a second start and by its
// request arguments; and, with no bus at all, through its socket in a
// private runtime folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include "support/desktop/loopback_server.h"
#include "integration/program_run.h"
#include "support/desktop/velmora_session.h"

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

// A session bus of the test's own, which the programs it starts inherit.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        waitFor([&] { return daemon_.canReadLine() || !daemon_.waitForReadyRead(100); },
                kStartSeconds);
        address_ = daemon_.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
    }
    ~PrivateSessionBus() {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        daemon_.kill();
        daemon_.waitForFinished();
    }
    bool running() const { return !address_.isEmpty(); }

private:
    QProcess daemon_;
    QByteArray address_;
};

// A runtime folder of the test's own, mode 0700 as the system makes it.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() : folder_("/tmp/vr.XXXXXX") {
        QFile::setPermissions(folder_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        previous_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", folder_.path().toUtf8());
    }
    ~PrivateRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", previous_); }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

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

}  // namespace
}  // namespace velmora::test
