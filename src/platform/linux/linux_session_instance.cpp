#include "platform/linux/linux_session_instance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QMetaType>
#include <optional>

#include "platform/dbus/bus_session_instance.h"
#include "platform/qt/local_session_instance.h"
#include "remote/request_words.h"

namespace velmora {

namespace linux_platform {

namespace {

// The session bus. The table of registered types is made before the bus
// library's thread, so that it is torn down after it when the program
// ends: the thread may still be making values of those types then.
QDBusConnection sessionBus() {
    QMetaType::fromType<QDBusObjectPath>().id();
    return QDBusConnection::sessionBus();
}

}  // namespace

bool LinuxSessionInstance::claim() {
    QDBusConnection bus = sessionBus();
    if (bus.isConnected()) {
        backend_ = std::make_unique<dbus::BusSessionInstance>(bus);
    } else {
        backend_ = std::make_unique<qt::LocalSessionInstance>();
    }
    backend_->setEvents(events_);
    return backend_->claim();
}

void LinuxSessionInstance::setEvents(RemoteEvents* events) {
    events_ = events;
    if (backend_ != nullptr) {
        backend_->setEvents(events);
    }
}

}  // namespace linux_platform

std::optional<std::string> askSessionInstance(RemoteRequest request) {
    // D-Bus and local sockets need an application object for their event
    // handling; a plain core one opens no display.
    static int argc = 1;
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        application.emplace(argc, argv);
    }
    const std::string word(requestWord(request));
    std::optional<std::string> answer;
    QDBusConnection bus = linux_platform::sessionBus();
    if (bus.isConnected()) {
        answer = dbus::askOverBus(bus, word);
    }
    if (answer) {
        return answer;
    }
    return qt::askOverLocalSocket(word);
}

}  // namespace velmora
