#include "platform/dbus/mpris_player.h"

#include <QDBusMessage>
#include <iostream>

namespace velmora::dbus {

namespace {

constexpr const char* kPlayerPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Whether something is loaded is decided first: a state that is paused with nothing loaded reads
// Stopped.
QString playbackStatusOf(const RotationState& state) {
    if (!state.loaded) {
        return QStringLiteral("Stopped");
    }
    return state.paused ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

// The track id comes from the position: position 3 gives /velmora/favorite/3. Moving to another
// position therefore changes the metadata even when name and address are the same.
QVariantMap metadataOf(const RotationState& state) {
    if (!state.loaded) {
        return {{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(
                                      "/org/mpris/MediaPlayer2/TrackList/NoTrack"))}};
    }
    return {
        {"mpris:trackid", QVariant::fromValue(QDBusObjectPath(
                              QStringLiteral("/velmora/favorite/%1").arg(state.position)))},
        {"xesam:title", QString::fromStdString(state.name)},
        {"xesam:url", QString::fromStdString(state.address)},
    };
}

}  // namespace

MprisApplication::MprisApplication(MprisPlayer& player)
    : QDBusAbstractAdaptor(&player), player_(player) {}

void MprisApplication::Raise() {
    player_.ask(RemoteRequest::Show);
}

MprisPlayerControls::MprisPlayerControls(MprisPlayer& player)
    : QDBusAbstractAdaptor(&player), player_(player) {}

QString MprisPlayerControls::playbackStatus() const {
    return playbackStatusOf(player_.state());
}

QVariantMap MprisPlayerControls::metadata() const {
    return metadataOf(player_.state());
}

void MprisPlayerControls::Next() {
    player_.ask(RemoteRequest::Next);
}

void MprisPlayerControls::Previous() {
    player_.ask(RemoteRequest::Previous);
}

void MprisPlayerControls::Pause() {
    player_.ask(RemoteRequest::Pause);
}

void MprisPlayerControls::PlayPause() {
    player_.ask(RemoteRequest::PlayPause);
}

// Asks for the same as Pause(). The Stopped status does not follow from this call, as it depends
// on nothing being loaded.
void MprisPlayerControls::Stop() {
    player_.ask(RemoteRequest::Pause);
}

void MprisPlayerControls::Play() {
    player_.ask(RemoteRequest::Resume);
}

MprisPlayer::MprisPlayer(QDBusConnection bus, RemoteEvents*& events)
    : bus_(std::move(bus)), events_(events) {
    // Both adaptors belong to this object, their Qt parent.
    new MprisApplication(*this);
    new MprisPlayerControls(*this);
    if (!bus_.registerObject(kPlayerPath, this, QDBusConnection::ExportAdaptors)) {
        std::cerr << "velmora: the media player cannot be put on the session bus: "
                  << bus_.lastError().message().toStdString() << '\n';
    }
    const RotationState now = state();
    toldStatus_ = playbackStatusOf(now);
    toldMetadata_ = metadataOf(now);
}

MprisPlayer::~MprisPlayer() {
    bus_.unregisterObject(kPlayerPath);
}

void MprisPlayer::ask(RemoteRequest request) {
    if (events_ != nullptr) {
        events_->onRemoteRequest(request);
    }
}

RotationState MprisPlayer::state() const {
    return events_ != nullptr ? events_->rotationState() : RotationState{};
}

// Pausing on the same favorite sends PlaybackStatus alone; moving to the next one while playing
// sends Metadata alone. Each told value is updated along with its entry, so a change is not sent
// again at the next check.
void MprisPlayer::tellChanges() {
    const RotationState now = state();
    QVariantMap changed;
    const QString status = playbackStatusOf(now);
    if (status != toldStatus_) {
        changed.insert("PlaybackStatus", status);
        toldStatus_ = status;
    }
    const QVariantMap metadata = metadataOf(now);
    if (metadata != toldMetadata_) {
        changed.insert("Metadata", metadata);
        toldMetadata_ = metadata;
    }
    if (changed.isEmpty()) {
        return;
    }
    // Built by hand because Qt's adaptors do not send PropertiesChanged themselves. Its last
    // argument names properties whose new values are left out; it is empty as the values travel
    // along.
    QDBusMessage signal = QDBusMessage::createSignal(kPlayerPath, "org.freedesktop.DBus.Properties",
                                                     "PropertiesChanged");
    signal << QString(kPlayerInterface) << changed << QStringList();
    bus_.send(signal);
}

}  // namespace velmora::dbus
