#pragma once

// Qt backend of TrayIcon: the notification area through QSystemTrayIcon.
// Implements:
//   [x] the program's one icon: a picture behind a TrayFrames handle, and the
//       tip as given (Latin-1)
//   [x] clicks from its activation reasons (Trigger a click, DoubleClick a
//       double click, Context a context request), told from the event loop
//       after the click's own handling, as a window message arrives
//   [x] an icon shown while no tray host runs: it waits and docks when one
//       appears (Qt does this on X11); the show still counts as done
//   [x] on a StatusNotifier host (a D-Bus tray), which draws the icon's menu
//       and often keeps the right click: the window's menu, when one is
//       given, handed to the host, its entries running their actions and
//       captions as in the window; a left click still restores. On an XEmbed
//       tray no menu is attached: the core pops its own on a context request
//   [ ] report middle clicks or plain movement
//   [ ] show balloon messages

#include <QObject>
#include <functional>
#include <optional>

#include "platform/shell.h"

class QMenu;
class QSystemTrayIcon;

namespace velmora::qt {

class TrayFrames;

class QtTrayIcon : public QObject, public TrayIcon {
    Q_OBJECT

public:
    // Whether the desktop's tray is a StatusNotifier host; the bundle asks
    // the session bus.
    using HostQuestion = std::function<bool()>;

    // `hostMenu`, when given, is the menu a StatusNotifier host shows for
    // the icon; it must outlive it. `statusNotifierHost` is asked once,
    // before the first icon is made, and only when there is a host menu.
    explicit QtTrayIcon(const TrayFrames& frames, QMenu* hostMenu = nullptr,
                        HostQuestion statusNotifierHost = {}, QObject* parent = nullptr);

    void setEvents(TrayIconEvents* events) override { events_ = events; }
    bool show(IconHandle icon, const std::string& tip) override;
    bool update(IconHandle icon, const std::string& tip) override;
    bool hide() override;

    // The icon shown, or null; for tests that look at it.
    const QSystemTrayIcon* trayIcon() const { return trayIcon_; }

private:
    void paint(QSystemTrayIcon& trayIcon, IconHandle icon, const std::string& tip) const;
    void activated(int reason);
    bool hostOwnsMenu();

    const TrayFrames& frames_;
    QMenu* hostMenu_;
    HostQuestion askHost_;
    TrayIconEvents* events_ = nullptr;
    // Asked once, as Qt picks its kind of tray icon once.
    std::optional<bool> statusNotifierHost_;
    QSystemTrayIcon* trayIcon_ = nullptr;
};

}  // namespace velmora::qt
