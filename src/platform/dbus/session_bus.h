#pragma once

// The session bus as every Linux backend asks it: the connection, a
// service on it, and the one answer of a call.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <optional>

namespace velmora::dbus {

// The session bus. The table of registered types is made before the bus
// library's thread, so that it is torn down after it when the program
// ends: the thread may still be making values of those types then.
QDBusConnection sessionBus();

// The session bus, when it is there and `service` runs on it.
std::optional<QDBusConnection> sessionBusWith(const QString& service);

// The first value of the call's answer, waited for up to `timeoutMs`; nothing
// when the call failed or the answer was empty.
std::optional<QVariant> firstAnswer(QDBusConnection& bus, const QDBusMessage& call, int timeoutMs);

}  // namespace velmora::dbus
