#include "tray/tray_icon.h"

#include "about/app_info.h"
#include "platform/monitor_window.h"
#include "platform/shell.h"

namespace velmora {

TrayIcon::TrayIcon(NotifyIcon& shell, MonitorWindow& window) : shell_(shell), window_(window) {}

void TrayIcon::addTrayIcon() {
    icon_ = window_.icon();
    tip_ = app_info::kTitle;
    shell_.show(icon_, tip_);
}

void TrayIcon::animateTrayIcon() {
    ++iconFrame_;
    // The count is read on every step, so the list decides how many frames run.
    ImageList& images = window_.iconList();
    if (iconFrame_ > images.count()) {
        iconFrame_ = 1;
    }
    window_.setIcon(images.picture(iconFrame_));
    icon_ = images.picture(iconFrame_);
    shell_.update(icon_, tip_);
}

void TrayIcon::setTrayTip(const std::string& text) {
    tip_ = text.substr(0, kTipLength);
    shell_.update(icon_, tip_);
}

void TrayIcon::removeTrayIcon() {
    shell_.hide();
}

}  // namespace velmora
