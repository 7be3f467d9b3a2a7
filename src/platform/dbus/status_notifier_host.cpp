#include "platform/dbus/status_notifier_host.h"

#include <QDBusInterface>
#include <QVariant>
#include <optional>

#include "platform/dbus/session_bus.h"

namespace velmora::dbus {

namespace {
constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
}  // namespace

bool statusNotifierHostPresent() {
    const std::optional<QDBusConnection> bus = dbus::sessionBusWith(kWatcherService);
    if (!bus) {
        return false;
    }
    QDBusInterface watcher(kWatcherService, kWatcherPath, kWatcherService, *bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

}  // namespace velmora::dbus
