#pragma once

#include <string>

#include "platform/shell.h"

namespace velmora {

class MonitorWindow;
class Toolkit;

// The notification-area icon: its one record, the seven-frame animation and
// the tip.
class TrayIcon {
public:
    TrayIcon(NotifyIcons& shell, MonitorWindow& window, Toolkit& toolkit);

    void addTrayIcon();
    // Next frame on the window and on the tray icon.
    void animateTrayIcon();
    // `text` is the whole tip, its closing NUL included.
    void setTrayTip(const std::string& text);
    void removeTrayIcon();
};

}  // namespace velmora
