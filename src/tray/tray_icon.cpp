#include "tray/tray_icon.h"

#include "about/app_info.h"
#include "platform/monitor_window.h"

namespace velmora {

TrayIcon::TrayIcon(NotifyIcons& shell, MonitorWindow& window) : shell_(shell), window_(window) {}

void TrayIcon::addTrayIcon() {
    trayIconData_.cbSize = kTrayIconDataSize;
    trayIconData_.hWnd = window_.handle();
    trayIconData_.uID = kTrayIconId;
    trayIconData_.uFlags = kTrayIconFlags;
    // The shell then sends the icon's mouse actions as the window's
    // mouse-move message, so they reach the monitor window's mouse-move path.
    trayIconData_.uCallbackMessage = kWmMouseMove;
    trayIconData_.hIcon = window_.icon();
    trayIconData_.szTip = fixedTip(std::string(app_info::kTitle) + '\0');
    send(NotifyMessage::Add);
}

void TrayIcon::animateTrayIcon() {
    ++iconFrame_;
    // The count is read on every step, so the list decides how many frames run.
    ImageList& images = window_.iconList();
    if (iconFrame_ > images.count()) {
        iconFrame_ = 1;
    }
    window_.setIcon(images.picture(iconFrame_));
    trayIconData_.hIcon = images.picture(iconFrame_);
    send(NotifyMessage::Modify);
}

void TrayIcon::setTrayTip(const std::string& text) {
    trayIconData_.szTip = fixedTip(text);
    send(NotifyMessage::Modify);
}

void TrayIcon::removeTrayIcon() {
    send(NotifyMessage::Delete);
}

void TrayIcon::send(NotifyMessage message) {
    shell_.notifyIcon(message, toAnsi(trayIconData_));
}

}  // namespace velmora
