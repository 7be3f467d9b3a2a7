#include "support/desktop/private_session_bus.h"

namespace velmora::test {

namespace {

constexpr int kStartMilliseconds = 30000;

}  // namespace

PrivateSessionBus::PrivateSessionBus() : previous_(qgetenv("DBUS_SESSION_BUS_ADDRESS")) {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(kStartMilliseconds)) {
    }
    address_ = daemon_.readLine().trimmed();
    if (running()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
    }
}

PrivateSessionBus::~PrivateSessionBus() {
    if (previous_.isEmpty()) {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    } else {
        qputenv("DBUS_SESSION_BUS_ADDRESS", previous_);
    }
    daemon_.kill();
    daemon_.waitForFinished();
}

}  // namespace velmora::test
