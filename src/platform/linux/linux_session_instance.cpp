/*
 * Chooses between two channels for the session's single instance, the session bus or a local lock
 * and socket, and passes the work on to the one chosen. Events set before claim() are kept in
 * events_ and handed to the backend once it exists; later calls are forwarded.
 * askSessionInstance() needs no claim.
 */
#include "platform/linux/linux_session_instance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <optional>

#include "platform/dbus/bus_session_instance.h"
#include "platform/dbus/session_bus.h"
#include "platform/qt/local_session_instance.h"
#include "remote/request_words.h"

namespace velmora {

namespace linux_platform {

bool LinuxSessionInstance::claim() {
    QDBusConnection bus = dbus::sessionBus();
    if (bus.isConnected()) {
        backend_ = std::make_unique<dbus::BusSessionInstance>(bus);
    } else {
        backend_ = std::make_unique<qt::LocalSessionInstance>();
    }
    // Set before the claim, so the backend already has its receiver, or null if none was set.
    backend_->setEvents(events_);
    return backend_->claim();
}

void LinuxSessionInstance::setEvents(RemoteEvents* events) {
    events_ = events;
    if (backend_ != nullptr) {
        backend_->setEvents(events);
    }
}

void LinuxSessionInstance::onRotationChanged() {
    // Before claim() there is no backend, and the change is dropped.
    if (backend_ != nullptr) {
        backend_->onRotationChanged();
    }
}

}  // namespace linux_platform

std::optional<std::string> askSessionInstance(RemoteRequest request) {
    // D-Bus and local sockets need an application object for their event
    // handling; a plain core one opens no display.
    static int argc = 1;
    // QCoreApplication refers to argc and argv while it lives, hence static storage.
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        application.emplace(argc, argv);
    }
    const std::string word(requestWord(request));
    std::optional<std::string> answer;
    QDBusConnection bus = dbus::sessionBus();
    if (bus.isConnected()) {
        answer = dbus::askOverBus(bus, word);
    }
    // An empty string still counts as an answer; only an empty optional goes on to the socket.
    if (answer) {
        return answer;
    }
    return qt::askOverLocalSocket(word);
}

}  // namespace velmora
