#pragma once

#include <cstdint>
#include <string>

#include "platform/shell.h"
#include "tray/tray_icon_data.h"

namespace velmora {

class MonitorWindow;

// The notification-area icon: its one record, the seven-frame animation and
// the tip. The shell's answers are ignored throughout: an icon the shell
// refused stays away, and later changes to it fail just as quietly.
class TrayIcon {
public:
    TrayIcon(NotifyIcons& shell, MonitorWindow& window);

    void addTrayIcon();
    // Next frame on the window and on the tray icon.
    void animateTrayIcon();
    // `text` is the whole tip, its closing NUL included.
    void setTrayTip(const std::string& text);
    void removeTrayIcon();

private:
    void send(NotifyMessage message);

    NotifyIcons& shell_;
    MonitorWindow& window_;
    TrayIconData trayIconData_;
    // The frame shown last, 1 to the number of images; 0 before the first step.
    std::int16_t iconFrame_ = 0;
};

}  // namespace velmora
