// The watchdog end to end: the real velmora program told a notification
// socket and a watchdog time as systemd tells a service, with a listener
// of the test's own on that socket.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QStringList>
#include <algorithm>

#include "support/desktop/loopback_server.h"
#include "support/desktop/velmora_session.h"

namespace velmora::test {
namespace {

constexpr int kStartSeconds = 90;
// The watchdog time the test gives, as systemd gives WatchdogSec=2s;
// velmora pings at half of it.
constexpr const char* kWatchdogMicroseconds = "2000000";
constexpr int kPingSeconds = 1;

// A service manager's notification socket: datagrams on a path, and the
// messages that came, in order.
class NotifyListener {
public:
    explicit NotifyListener(const QString& path) : path_(path) {
        socket_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toUtf8();
        const QByteArray fitting = name.left(sizeof(address.sun_path) - 1);
        std::copy(fitting.begin(), fitting.end(), address.sun_path);
        bound_ = bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~NotifyListener() { close(socket_); }
    NotifyListener(const NotifyListener&) = delete;
    NotifyListener& operator=(const NotifyListener&) = delete;

    bool bound() const { return bound_; }
    const QString& path() const { return path_; }
    // Every message so far, those that came since the last call added.
    const QStringList& messages() {
        char buffer[512];
        ssize_t size = 0;
        while ((size = recv(socket_, buffer, sizeof(buffer), 0)) > 0) {
            messages_ += QString::fromUtf8(buffer, static_cast<qsizetype>(size));
        }
        return messages_;
    }
    qsizetype count(const QString& message) { return messages().count(message); }

private:
    QString path_;
    int socket_;
    bool bound_ = false;
    QStringList messages_;
};

// A velmora run as the user unit runs it: with the listener as its
// notification socket and a watchdog of two seconds.
class Watchdog : public ::testing::Test {
protected:
    Watchdog() {
        session.setEnvironment("NOTIFY_SOCKET", listener.path());
        session.setEnvironment("WATCHDOG_USEC", kWatchdogMicroseconds);
    }
    ~Watchdog() override {
        // A stopped process cannot end when asked.
        if (session.running() && session.pid() > 0) {
            ::kill(static_cast<pid_t>(session.pid()), SIGCONT);
        }
    }

    // True once `more` pings have come after those seen so far.
    bool morePings(qsizetype more, int seconds) {
        const qsizetype seen = listener.count("WATCHDOG=1");
        return waitFor([&] { return listener.count("WATCHDOG=1") >= seen + more; }, seconds);
    }

    LoopbackServer server;
    VelmoraSession session;
    NotifyListener listener{session.temporaryFolder() + "/notify"};
};

TEST_F(Watchdog, ReadyOnceUpThenPingsThatStopWhileTheProcessIsStopped) {
    ASSERT_TRUE(listener.bound());
    session.addShortcut("one.url", server.url("/one"));
    session.addShortcut("two.url", server.url("/two"));

    session.start({"0001"});

    ASSERT_TRUE(waitFor([&] { return listener.count("READY=1") == 1; }, kStartSeconds + 30))
        << listener.messages().join(' ').toStdString();
    EXPECT_TRUE(morePings(3, 6 * kPingSeconds));

    ASSERT_GT(session.pid(), 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(session.pid()), SIGSTOP), 0);
    // A ping sent just before the stop may still be on its way.
    morePings(1, kPingSeconds);
    EXPECT_FALSE(morePings(1, 4 * kPingSeconds)) << "a stopped velmora pinged";

    ASSERT_EQ(::kill(static_cast<pid_t>(session.pid()), SIGCONT), 0);
    EXPECT_TRUE(morePings(2, 6 * kPingSeconds));
    EXPECT_EQ(listener.count("READY=1"), 1);
    for (const QString& message : listener.messages()) {
        EXPECT_TRUE(message == "READY=1" || message == "WATCHDOG=1") << message.toStdString();
    }
}

TEST_F(Watchdog, PingsGoOnWhileAMessageBoxWaitsForItsOk) {
    ASSERT_TRUE(listener.bound());
    // Without a browser the load sequence stops at its box.
    session.hideFromPath({"chromium", "chromium-browser", "google-chrome-stable", "google-chrome"});

    session.start({"0001"});

    ASSERT_TRUE(waitFor([&] { return session.visibleWindowTitles().contains("Velmora"); }, 60))
        << session.visibleWindowTitles().join('|').toStdString();
    EXPECT_TRUE(morePings(3, 6 * kPingSeconds));
    EXPECT_TRUE(session.visibleWindowTitles().contains("Velmora"));
    EXPECT_EQ(listener.count("READY=1"), 0);
}

}  // namespace
}  // namespace velmora::test
