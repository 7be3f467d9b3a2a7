#include "platform/dbus/bus_session_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <iostream>

#include "platform/dbus/mpris_player.h"
#include "platform/dbus/session_bus.h"
#include "remote/request_words.h"

namespace velmora::dbus {

namespace {

constexpr const char* kServiceName = "org.mpris.MediaPlayer2.velmora";
constexpr const char* kRemotePath = "/velmora";
constexpr const char* kRemoteInterface = "velmora.Remote";

}  // namespace

// The size counts UTF-16 units, and each takes at least one byte in UTF-8, so a word refused here
// would be over the limit in bytes too.
QString RemoteObject::Request(const QString& word) {
    // Longer than any request: not one, and not worth converting.
    if (word.size() > static_cast<qsizetype>(kLongestRequestWord)) {
        return QString::fromStdString(answerRequestWord(events_, {}));
    }
    return QString::fromStdString(answerRequestWord(events_, word.toStdString()));
}

BusSessionInstance::BusSessionInstance(QDBusConnection bus) : bus_(std::move(bus)) {}

// Only the remote object is taken off here; the player unregisters its own path when player_ is
// destroyed.
BusSessionInstance::~BusSessionInstance() {
    bus_.unregisterObject(kRemotePath);
}

bool BusSessionInstance::claim() {
    // The objects first, so that whoever sees the name can call at once.
    player_ = std::make_unique<MprisPlayer>(bus_, events_);
    if (!bus_.registerObject(kRemotePath, &remote_, QDBusConnection::ExportScriptableSlots)) {
        std::cerr << "velmora: the remote object cannot be put on the session bus: "
                  << bus_.lastError().message().toStdString() << '\n';
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_.interface()->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        std::cerr << "velmora: the name " << kServiceName
                  << " cannot be claimed on the session bus: "
                  << reply.error().message().toStdString()
                  << ": requests do not reach this Velmora\n";
        // No valid reply does not show that another instance holds the name, so the claim counts
        // as won and the objects stay up. False is kept for a name that is taken.
        return true;
    }
    // Another connection has the name, so both objects put up above are withdrawn before the
    // caller hears of it.
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus_.unregisterObject(kRemotePath);
        player_.reset();
        return false;
    }
    return true;
}

void BusSessionInstance::onRotationChanged() {
    if (player_ != nullptr) {
        player_->tellChanges();
    }
}

std::optional<std::string> askOverBus(QDBusConnection bus, const std::string& word) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kServiceName, kRemotePath, kRemoteInterface, "Request");
    // Nothing is started for the name: only a Velmora that runs answers.
    call.setAutoStartService(false);
    call << QString::fromStdString(word);
    const std::optional<QVariant> answer = firstAnswer(bus, call, kRequestAnswerMilliseconds);
    if (!answer) {
        return std::nullopt;
    }
    return answer->toString().toStdString();
}

}  // namespace velmora::dbus
