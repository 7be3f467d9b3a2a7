#include "platform/dbus/session_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QMetaType>

namespace velmora::dbus {

QDBusConnection sessionBus() {
    // Asking for the id is what registers the type, so this must stay ahead of the first use of
    // the connection.
    QMetaType::fromType<QDBusObjectPath>().id();
    return QDBusConnection::sessionBus();
}

std::optional<QDBusConnection> sessionBusWith(const QString& service) {
    QDBusConnection bus = sessionBus();
    // The order matters: interface() is null on a connection that is not up. A failed query yields
    // false from value() and so reads as not running.
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(service).value()) {
        return std::nullopt;
    }
    return bus;
}

std::optional<QVariant> firstAnswer(QDBusConnection& bus, const QDBusMessage& call, int timeoutMs) {
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return reply.arguments().constFirst();
}

}  // namespace velmora::dbus
