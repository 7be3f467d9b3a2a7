#include "platform/dbus/gnome_user_input.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>

#include "platform/dbus/session_bus.h"

namespace velmora::dbus {

namespace {

const QString kRemoteDesktop = "org.gnome.Mutter.RemoteDesktop";
const QString kRemoteDesktopPath = "/org/gnome/Mutter/RemoteDesktop";
const QString kSessionInterface = "org.gnome.Mutter.RemoteDesktop.Session";

// Velmora's GNOME Shell extension (packaging/gnome-shell/).
const QString kShell = "org.gnome.Shell";
const QString kShellWindowsPath = "/org/velmora/ShellWindows";
const QString kShellWindows = "org.velmora.ShellWindows";

// Each answer is Mutter's or the shell's own, from the same machine.
constexpr int kAnswerMs = 2000;
// Far enough past any layout's top left corner that the pointer stops there.
constexpr double kFar = 1e6;

bool answered(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage;
}

// The screens' layout in logical pixels, as Qt knows it; empty without screens.
QRect layout() {
    QRect box;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            box = box.united(screen->geometry());
        }
    }
    return box;
}

}  // namespace

GnomeUserInput::GnomeUserInput() : bus_(sessionBus()), movesPointer_(offeredHere()) {}

bool GnomeUserInput::offeredHere() {
    return sessionBusWith(kRemoteDesktop).has_value();
}

bool GnomeUserInput::movesPointer() const {
    return movesPointer_;
}

bool GnomeUserInput::raisesBrowser() {
    const auto xml = firstAnswer(
        bus_,
        QDBusMessage::createMethodCall(kShell, kShellWindowsPath,
                                       "org.freedesktop.DBus.Introspectable", "Introspect"),
        kAnswerMs);
    return xml && xml->toString().contains(kShellWindows);
}

std::string GnomeUserInput::missingPointer() const {
    return movesPointer() ? std::string()
                          : "this desktop offers no way to move the pointer, so page switches "
                            "sweep no pointer";
}

std::string GnomeUserInput::missingRaise() {
    return raisesBrowser() ? std::string()
                           : "this desktop offers no way to raise the browser; enable the velmora "
                             "GNOME Shell extension (see the README)";
}

void GnomeUserInput::movePointer(std::int32_t x, std::int32_t y) {
    if (!movesPointer_) {
        return;
    }
    const QRect box = layout();
    if (!box.isEmpty()) {
        x = std::clamp(x, box.left(), box.right());
        y = std::clamp(y, box.top(), box.bottom());
    }
    waiting_.push_back({x, y});
}

void GnomeUserInput::flush() {
    if (waiting_.empty()) {
        return;
    }
    const std::vector<ScreenPoint> moves = std::move(waiting_);
    waiting_.clear();
    const std::optional<QString> session = openSession();
    if (!session) {
        return;
    }
    if (!place_ && moveBy(*session, -kFar, -kFar)) {
        const QRect box = layout();
        place_ = ScreenPoint{box.left(), box.top()};
    }
    for (const ScreenPoint& move : moves) {
        if (!place_ || !moveBy(*session, move.x - place_->x, move.y - place_->y)) {
            // Where the pointer came to rest is no longer known.
            place_.reset();
            break;
        }
        place_ = move;
    }
    closeSession(*session);
}

bool GnomeUserInput::bringBrowserToFront(std::int64_t processId) {
    if (processId <= 0 || processId > 0xffffffffLL) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kShell, kShellWindowsPath, kShellWindows,
                                                       "ActivateProcessWindow");
    call << static_cast<uint>(processId);
    const auto activated = firstAnswer(bus_, call, kAnswerMs);
    return activated && activated->toBool();
}

std::optional<QString> GnomeUserInput::openSession() {
    const auto path = firstAnswer(bus_,
                                  QDBusMessage::createMethodCall(kRemoteDesktop, kRemoteDesktopPath,
                                                                 kRemoteDesktop, "CreateSession"),
                                  kAnswerMs);
    if (!path) {
        return std::nullopt;
    }
    const QString session = path->value<QDBusObjectPath>().path();
    const QDBusMessage start =
        QDBusMessage::createMethodCall(kRemoteDesktop, session, kSessionInterface, "Start");
    if (session.isEmpty() || !answered(bus_.call(start, QDBus::Block, kAnswerMs))) {
        return std::nullopt;
    }
    return session;
}

void GnomeUserInput::closeSession(const QString& session) {
    bus_.call(QDBusMessage::createMethodCall(kRemoteDesktop, session, kSessionInterface, "Stop"),
              QDBus::Block, kAnswerMs);
}

bool GnomeUserInput::moveBy(const QString& session, double dx, double dy) {
    QDBusMessage move = QDBusMessage::createMethodCall(kRemoteDesktop, session, kSessionInterface,
                                                       "NotifyPointerMotionRelative");
    move << dx << dy;
    return answered(bus_.call(move, QDBus::Block, kAnswerMs));
}

}  // namespace velmora::dbus
