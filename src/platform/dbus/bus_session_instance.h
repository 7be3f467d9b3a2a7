#pragma once

// The session's one Velmora on the session bus: the well-known name
// org.mpris.MediaPlayer2.velmora, which the bus gives one connection at a
// time and only within the user's own session.
//   [x] claim the name, never queued, never handed over
//   [x] the object /velmora with velmora.Remote.Request(word) -> answer,
//       through which a second start and the request arguments ask
//   [x] the MPRIS player on the same name (mpris_player.h), told of each
//       rotation change
//   [ ] run without a session bus (the bundle picks the local socket then)

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/session_instance.h"

namespace velmora::dbus {

class MprisPlayer;

// The object behind velmora.Remote.
class RemoteObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "velmora.Remote")

public:
    explicit RemoteObject(RemoteEvents*& events) : events_(events) {}

public slots:
    Q_SCRIPTABLE QString Request(const QString& word);

private:
    RemoteEvents*& events_;
};

class BusSessionInstance : public SessionInstance {
public:
    explicit BusSessionInstance(QDBusConnection bus);
    ~BusSessionInstance() override;

    bool claim() override;
    void setEvents(RemoteEvents* events) override { events_ = events; }
    // The media player tells its listeners.
    void onRotationChanged() override;

private:
    QDBusConnection bus_;
    RemoteEvents* events_ = nullptr;
    RemoteObject remote_{events_};
    std::unique_ptr<MprisPlayer> player_;
};

// The answer of the Velmora that holds the name on `bus` to `word`; nothing
// when none holds it or it does not answer.
std::optional<std::string> askOverBus(QDBusConnection bus, const std::string& word);

}  // namespace velmora::dbus
