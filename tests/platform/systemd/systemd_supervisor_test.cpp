/*
 * Checks how SystemdSupervisor turns the variables of a systemd service into a ping interval and
 * notification datagrams. The fixture sets and clears the variables, and a socket bound in a
 * temporary folder plays systemd's end. The supervisor reads its environment when it is
 * constructed, so each test sets the variables first; the one exception does so late on purpose.
 */
#include "platform/systemd/systemd_supervisor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace velmora::systemd {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// The environment a service manager gives, set for one test and cleared
// after it.
class ServiceEnvironment : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so a variable left set would leak into later
    // tests.
    ~ServiceEnvironment() override {
        for (const char* name : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "WATCHDOG_PID"}) {
            unsetenv(name);
        }
    }
    void set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
};

// A notification socket as systemd makes one: datagrams on a path.
class NotifySocket {
public:
    explicit NotifySocket(std::string path) : path_(std::move(path)) {
        // Non-blocking, so that reading an empty socket fails at once and ends the loop in
        // messages().
        fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A longer path is cut one byte short of the field, and the zeroed address keeps its
        // closing NUL.
        path_.copy(address.sun_path, sizeof(address.sun_path) - 1);
        bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    }
    ~NotifySocket() { close(fd_); }
    const std::string& path() const { return path_; }

    // The messages waiting, in order. sd_notify has sent each before it
    // returned, so nothing is waited for.
    std::vector<std::string> messages() const {
        std::vector<std::string> received;
        char buffer[256];
        ssize_t size = 0;
        // Each recv takes exactly one datagram, which keeps the messages apart. Reading removes
        // them, so a second call returns only newer ones.
        while ((size = recv(fd_, buffer, sizeof(buffer), 0)) > 0) {
            received.emplace_back(buffer, static_cast<std::size_t>(size));
        }
        return received;
    }

private:
    std::string path_;
    int fd_;
};

TEST_F(ServiceEnvironment, UnderAWatchdogPingsAtAThirdOfItsTime) {
    set("NOTIFY_SOCKET", "/run/user/0/systemd/notify");
    set("WATCHDOG_USEC", "30000000");

    // 30000000 microseconds are 30 seconds, a third of which is 10000 ms. No WATCHDOG_PID is set
    // here, and the watchdog still counts.
    EXPECT_EQ(SystemdSupervisor().keepAliveInterval(), std::optional(10000ms));
}

TEST_F(ServiceEnvironment, WithoutASupervisorOrAWatchdogForThisProcessThereAreNoPings) {
    struct Case {
        const char* name;
        const char* socket;
        const char* watchdog;
        std::string pid;
    };
    // A null pointer leaves the variable unset, as does an empty pid. Each row breaks one
    // condition; the pid plus one is certain not to be this process's own.
    const Case cases[] = {
        {"no socket, a watchdog", nullptr, "2000000", ""},
        {"a socket, no watchdog", "/run/user/0/systemd/notify", nullptr, ""},
        {"a watchdog of another process", "/run/user/0/systemd/notify", "2000000",
         std::to_string(getpid() + 1)},
        {"a watchdog of no time", "/run/user/0/systemd/notify", "0", ""},
    };
    for (const Case& c : cases) {
        // Clears what the previous row set, or its socket or pid would decide this row too.
        for (const char* name : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "WATCHDOG_PID"}) {
            unsetenv(name);
        }
        if (c.socket != nullptr) {
            set("NOTIFY_SOCKET", c.socket);
        }
        if (c.watchdog != nullptr) {
            set("WATCHDOG_USEC", c.watchdog);
        }
        if (!c.pid.empty()) {
            set("WATCHDOG_PID", c.pid);
        }

        EXPECT_EQ(SystemdSupervisor().keepAliveInterval(), std::nullopt) << c.name;
    }
}

TEST_F(ServiceEnvironment, TellsTheSocketWhenReadyAndAtEachPing) {
    const test::TempFolder folder;
    const NotifySocket socket(folder / "notify");
    set("NOTIFY_SOCKET", socket.path());
    set("WATCHDOG_USEC", "3000000");
    set("WATCHDOG_PID", std::to_string(getpid()));
    SystemdSupervisor supervisor;
    // WATCHDOG_PID names this process, so the watchdog applies: 3000000 microseconds give 1000 ms.
    ASSERT_EQ(supervisor.keepAliveInterval(), std::optional(1000ms));

    supervisor.ready();
    supervisor.keepAlive();
    supervisor.keepAlive();

    // One datagram per call, in call order; reading the interval sent nothing.
    EXPECT_THAT(socket.messages(), ElementsAre("READY=1", "WATCHDOG=1", "WATCHDOG=1"));
}

TEST_F(ServiceEnvironment, WithoutASocketNothingIsSent) {
    const test::TempFolder folder;
    const NotifySocket socket(folder / "notify");
    set("WATCHDOG_USEC", "2000000");
    SystemdSupervisor supervisor;

    // Given the socket only now, after the supervisor read its environment.
    set("NOTIFY_SOCKET", socket.path());
    supervisor.ready();
    supervisor.keepAlive();

    // The socket is bound and could receive, so an empty list shows that the supervisor did not
    // look at the environment again.
    EXPECT_THAT(socket.messages(), IsEmpty());
}

}  // namespace
}  // namespace velmora::systemd
