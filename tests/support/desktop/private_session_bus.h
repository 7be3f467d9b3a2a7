#pragma once

#include <QByteArray>
#include <QProcess>

namespace velmora::test {

// A session bus of the test's own, which the programs it starts inherit
// through DBUS_SESSION_BUS_ADDRESS while it lives.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool running() const { return !address_.isEmpty(); }
    QString address() const { return QString::fromUtf8(address_); }

private:
    QProcess daemon_;
    QByteArray address_;
    QByteArray previous_;
};

}  // namespace velmora::test
