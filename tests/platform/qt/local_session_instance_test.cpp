// The session's one Velmora without a session bus, in a private runtime
// folder of the test's own: the lock and its junk, and the socket under
// askers that leave at any point, floods and a missing socket file.

#include "platform/qt/local_session_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "support/case_names.h"
#include "support/nested_wait.h"
#include "support/private_runtime_folder.h"
#include "support/recording_remote_events.h"

namespace velmora::qt {
namespace {

// Upper bound for ask(): the wait ends as soon as the server hangs up, so only a failing run
// spends all of it.
constexpr int kAnswerMilliseconds = 10000;

// Collects what is written on std::cerr while it lives.
class ErrorCapture {
public:
    // The initializer of before_ already uses text_, so text_ must stay declared first. The swap
    // hands back the old buffer, which is kept for the destructor.
    ErrorCapture() : before_(std::cerr.rdbuf(text_.rdbuf())) {}
    // Without this std::cerr would go on writing into a string stream that is about to be
    // destroyed.
    ~ErrorCapture() { std::cerr.rdbuf(before_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* before_;
};

// Each test gets a fresh runtime folder, so no lock or socket passes from one test to the next.
// Instances are locals of the test bodies and go before the events they report to.
class LocalSessionInstanceTest : public ::testing::Test {
protected:
    QString lockPath() const { return runtime_.path() + "/velmora.lock"; }
    QString socketPath() const { return runtime_.path() + "/velmora.socket"; }

    // The claimed instance, its events the test's.
    std::unique_ptr<LocalSessionInstance> claimed() {
        auto instance = std::make_unique<LocalSessionInstance>();
        // The events are set before the claim, so no request can come in while there is nobody to
        // hear it.
        instance->setEvents(&events);
        EXPECT_TRUE(instance->claim());
        return instance;
    }

    // What the socket answers `word`, asked with the event loop running.
    QByteArray ask(const QByteArray& word) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        socket.write(word + "\n");
        QByteArray answer;
        // The end of an answer is the server closing the connection, not a newline. A failed
        // connect also leaves the socket unconnected, which ends the wait at once with an empty
        // answer.
        QTest::qWaitFor(
            [&] {
                answer += socket.readAll();
                return socket.state() == QLocalSocket::UnconnectedState;
            },
            kAnswerMilliseconds);
        // Bytes that arrived together with the disconnect may still be buffered, hence the last
        // read.
        return answer + socket.readAll();
    }

    fake::RecordingRemoteEvents events;

private:
    test::PrivateRuntimeFolder runtime_;
};

TEST_F(LocalSessionInstanceTest, TheClaimAnswersRequestsAndASecondClaimIsRefused) {
    const auto first = claimed();
    LocalSessionInstance second;

    // `first` is still alive here and must go on answering after the refusal, which the two
    // requests below check.
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(ask("status"), "answer\n");
    EXPECT_EQ(ask("reboot"), "velmora: unknown request\n");
}

// Junk at the lock's path: each is removed with one line, and the claim made.
struct Junk {
    const char* what;
    std::function<void(const QString& path)> make;
};

class JunkAtTheLock : public LocalSessionInstanceTest,
                      public ::testing::WithParamInterface<Junk> {};

TEST_P(JunkAtTheLock, IsRemovedWithOneLineAndTheClaimMade) {
    GetParam().make(lockPath());
    // Capturing starts after the junk is made and before the claim. The comparison below is with
    // the whole text, so a second line would fail as well.
    ErrorCapture errors;

    const auto instance = claimed();

    EXPECT_EQ(errors.text(), "velmora: " + lockPath().toStdString() +
                                 " is no lock of a running Velmora; it is removed\n");
    EXPECT_EQ(ask("status"), "answer\n");
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

INSTANTIATE_TEST_SUITE_P(
    Junk, JunkAtTheLock,
    ::testing::Values(
        Junk{"DanglingLink",
             [](const QString& path) { ASSERT_TRUE(QFile::link(path + ".nowhere", path)); }},
        Junk{"Folder",
             [](const QString& path) {
                 // A folder with a file two levels down cannot be removed by a plain unlink or
                 // rmdir; the claim has to clear the whole tree.
                 ASSERT_TRUE(QDir().mkpath(path + "/inside"));
                 writeFile(path + "/inside/file", "x");
             }},
        Junk{"Garbage", [](const QString& path) { writeFile(path, "\x1b[2J not a lock\n"); }}),
    test::byField(&Junk::what));

TEST_F(LocalSessionInstanceTest, ALockOfALiveProcessIsNoJunk) {
    QLockFile held(lockPath());
    // With a timeout of 0 the lock is taken at once or not at all. The holder is this very
    // process, which is alive, so the claim must fail, keep the file and print nothing.
    ASSERT_TRUE(held.tryLock(0));
    ErrorCapture errors;
    LocalSessionInstance instance;

    EXPECT_FALSE(instance.claim());
    EXPECT_TRUE(QFile::exists(lockPath()));
    EXPECT_EQ(errors.text(), "");
}

// How a stress client ends its connection.
enum class End { BeforeSending, MidWord, AfterSending, AfterHalfClose, AfterPartOfAnswer, Never };

TEST_F(LocalSessionInstanceTest, AskersThatLeaveAtRandomPointsOfASwitchHarmNothing) {
    const auto instance = claimed();
    // The wait inside a switch lets events in, so an asker can vanish while its request is still
    // being carried out.
    events.duringSwitch = test::nestedWait(15);
    // The fixed seed repeats the same random sequence in every run; only the timing of the events
    // differs.
    std::mt19937 random(20260103);
    // The range must match the End enumerators, 0 for BeforeSending to 5 for Never, because the
    // number is cast straight to End.
    std::uniform_int_distribution<int> endOf(0, 5);
    std::uniform_int_distribution<int> wordOf(0, 2);
    const QByteArray words[] = {"next\n", "previous\n", "status\n"};

    for (int round = 0; round < 40; ++round) {
        std::vector<std::unique_ptr<QLocalSocket>> askers;
        std::vector<End> ends;
        for (int i = 0; i < 10; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(socketPath());
            const End end = static_cast<End>(endOf(random));
            const QByteArray& word = words[wordOf(random)];
            if (end != End::BeforeSending) {
                // MidWord sends two bytes and no newline, such as "ne" of "next\n", so the server
                // is left with an unfinished request.
                socket->write(end == End::MidWord ? word.left(2) : word);
                // Without the flush the bytes could still sit in Qt's buffer, and abort() would
                // throw them away unsent.
                socket->flush();
            }
            // Only the sending side is shut: the server sees the end of input while the asker
            // could still read.
            if (end == End::AfterHalfClose) {
                ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
            }
            askers.push_back(std::move(socket));
            ends.push_back(end);
        }
        // Some leave at once, the others during the switches or after a
        // first byte of their answer.
        for (std::size_t i = 0; i < askers.size(); ++i) {
            if (ends[i] == End::BeforeSending || ends[i] == End::MidWord ||
                ends[i] == End::AfterHalfClose) {
                askers[i]->abort();
            }
        }
        // Some of the requests get under way before the rest leave.
        for (int turns = std::uniform_int_distribution<int>(0, 30)(random); turns > 0; --turns) {
            // Between 0 and 30 turns of the loop, so that the rest leave at a different stage in
            // each round.
            QCoreApplication::processEvents();
        }
        for (std::size_t i = 0; i < askers.size(); ++i) {
            if (ends[i] == End::AfterPartOfAnswer) {
                // If no answer has come yet this reads nothing, and the asker simply leaves before
                // its answer.
                askers[i]->read(1);
            }
            // The askers left out here are still connected when the vector is destroyed at the end
            // of the round.
            if (ends[i] != End::Never) {
                askers[i]->abort();
            }
        }
    }
    EXPECT_EQ(ask("status"), "answer\n");
    // 40 rounds of 10 make 400 askers. The bound shows that requests really got through and the
    // test did not pass on early leavers alone.
    EXPECT_GT(events.heard.size(), 40u);
}

TEST_F(LocalSessionInstanceTest, AFloodOfIdleConnectionsLeavesRoomForARequest) {
    const auto instance = claimed();
    // Held open and silent; those the system's queue cannot take are refused.
    std::vector<int> flood;
    for (int i = 0; i < 200; ++i) {
        // Non-blocking matters: with a full queue a blocking connect would wait here, and this
        // thread would never reach the processEvents() below.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            flood.push_back(socket);
        } else {
            ::close(socket);
        }
        QCoreApplication::processEvents();
    }

    // Guards the test itself: with few connections open, the answer below would prove nothing
    // about a flood.
    EXPECT_GT(flood.size(), 100u);
    EXPECT_EQ(ask("status"), "answer\n");
    for (const int socket : flood) {
        ::close(socket);
    }
}

TEST_F(LocalSessionInstanceTest, ASocketFileThatGoesIsMadeAgainWithOneLine) {
    const auto instance = claimed();
    ErrorCapture errors;
    // Only the name in the folder goes; the listening socket behind it stays open but can no
    // longer be reached by path.
    ASSERT_TRUE(QFile::remove(socketPath()));

    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socketPath()); }, 5000));
    EXPECT_EQ(ask("status"), "answer\n");
    EXPECT_EQ(errors.text(), "velmora: the remote's socket " + socketPath().toStdString() +
                                 " was gone; listening there again\n");
}

}  // namespace
}  // namespace velmora::qt
