#include "tray/tray_icon_keeper.h"

#include "about/app_info.h"
#include "platform/monitor_window.h"
#include "platform/shell.h"

namespace velmora {

TrayIconKeeper::TrayIconKeeper(TrayIcon& shell, MonitorWindow& window)
    : shell_(shell), window_(window) {}

void TrayIconKeeper::show() {
    icon_ = window_.icon();
    tip_ = app_info::kTitle;
    shell_.show(icon_, tip_);
}

void TrayIconKeeper::animate() {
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

void TrayIconKeeper::setTip(const std::string& text) {
    tip_ = text.substr(0, kTipLength);
    shell_.update(icon_, tip_);
}

void TrayIconKeeper::hide() {
    shell_.hide();
}

}  // namespace velmora
