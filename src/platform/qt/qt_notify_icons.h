#pragma once

// Qt backend of NotifyIcons: the notification area through QSystemTrayIcon.
//
// Implements: add, modify and delete of icons named by hWnd and uID, each
// shown as one QSystemTrayIcon with the record's icon (a TrayIcons handle)
// and its tip up to the first NUL. A tip with no NUL in its 64 bytes shows
// its first 63, as the shell keeps the last byte for the terminator. Tip
// bytes are taken as Latin-1. Clicks go to the window that hWnd names, as
// the shell sends them: a mouse move whose horizontal position, in pixels,
// is the mouse message (left click 514, double click 515, right click 517),
// sent after the click's own event has been handled, the way a window
// message arrives.
// Without a tray host an added icon waits and docks when one appears (Qt
// does this on X11); the add still counts as done.
// On a StatusNotifier host (a D-Bus tray) the host draws the icon's menu
// and a right click often never reaches the program, so the window's menu,
// when one is given, is handed to the host; its entries run their actions
// and captions as in the window. On an XEmbed tray no menu is attached:
// the window pops its own on 517.
// Does not: look at uFlags or uCallbackMessage (every record the program
// sends carries message, icon and tip, and names the mouse move), reach
// windows of other processes or without a Qt widget, report middle clicks
// or plain movement, or show balloon messages.

#include <QObject>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/shell.h"

class QMenu;
class QSystemTrayIcon;

namespace velmora::qt {

class TrayIcons;

class QtNotifyIcons : public QObject, public NotifyIcons {
    Q_OBJECT

public:
    // `hostMenu`, when given, is the menu a StatusNotifier host shows for
    // the icons; it must outlive them.
    explicit QtNotifyIcons(const TrayIcons& icons, QMenu* hostMenu = nullptr,
                           QObject* parent = nullptr);

    // False when adding an icon that is there already, or changing or
    // deleting one that is not.
    bool notifyIcon(NotifyMessage message, const NotifyIconDataA& data) override;

    // The icon shown for hWnd and uID, or null; for tests that look at it.
    const QSystemTrayIcon* trayIcon(std::uint32_t hWnd, std::uint32_t uID) const;

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;

    void add(const Key& key, const NotifyIconDataA& data);
    void applyRecord(QSystemTrayIcon& icon, const NotifyIconDataA& data) const;
    void remove(const Key& key);
    bool hostOwnsMenu();

    const TrayIcons& icons_;
    QMenu* hostMenu_;
    // Asked once, as Qt picks its kind of tray icon once.
    std::optional<bool> statusNotifierHost_;
    std::map<Key, QSystemTrayIcon*> trayIcons_;
};

}  // namespace velmora::qt
