#pragma once

// Velmora as an MPRIS media player named "velmora" at /org/mpris/MediaPlayer2,
// so that playerctl, a desktop's media keys and phone remotes drive it with
// no software of their own.
//   [x] org.mpris.MediaPlayer2: Raise shows the window; Identity "Velmora",
//       DesktopEntry "velmora"
//   [x] org.mpris.MediaPlayer2.Player: Next, Previous, Play, Pause,
//       PlayPause, Stop as Pause, each turned into the core's request
//   [x] PlaybackStatus, and Metadata with the favorite's name as xesam:title
//       and its address as xesam:url
//   [x] PropertiesChanged when the status or the favorite changes, found by
//       reading the core's state when the core says the rotation changed
//   [ ] Quit, a track list, seeking
//   [ ] own the bus name (the session instance claims it)

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "platform/session_instance.h"

namespace velmora::dbus {

class MprisPlayer;

// org.mpris.MediaPlayer2
class MprisApplication : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supported)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supported)

public:
    explicit MprisApplication(MprisPlayer& player);

    bool canQuit() const { return false; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Velmora"); }
    QString desktopEntry() const { return QStringLiteral("velmora"); }
    QStringList supported() const { return {}; }

public slots:
    void Raise();
    void Quit() {}

private:
    MprisPlayer& player_;
};

// org.mpris.MediaPlayer2.Player
class MprisPlayerControls : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanSeek READ no)

public:
    explicit MprisPlayerControls(MprisPlayer& player);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong position() const { return 0; }
    double one() const { return 1.0; }
    bool yes() const { return true; }
    bool no() const { return false; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

signals:
    void Seeked(qlonglong position);

private:
    MprisPlayer& player_;
};

// The object at /org/mpris/MediaPlayer2 that carries both interfaces.
class MprisPlayer : public QObject {
    Q_OBJECT

public:
    // `events` is the session instance's; it may still be null.
    MprisPlayer(QDBusConnection bus, RemoteEvents*& events);
    ~MprisPlayer() override;

    // Hands `request` to the core, which says what it changed.
    void ask(RemoteRequest request);
    RotationState state() const;
    // Sends PropertiesChanged for the status and the metadata that differ
    // from what listeners were last told.
    void tellChanges();

private:
    QDBusConnection bus_;
    RemoteEvents*& events_;
    QString toldStatus_;
    QVariantMap toldMetadata_;
};

}  // namespace velmora::dbus
