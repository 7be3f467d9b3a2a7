#include "about/about_form.h"

#include "about/app_info.h"
#include "about/sys_info_starter.h"
#include "platform/monitor_window.h"

namespace velmora {

std::string versionLine() {
    return std::string("Version ") + version::kText;
}

void loadAboutForm(AboutWindow& about, IconHandle monitorIcon) {
    about.setIcon(monitorIcon);
    about.setPicture(monitorIcon);
    about.setCaption(std::string("About ") + app_info::kTitle);
    about.setLabelText(AboutLabel::Version, versionLine());
    about.setLabelText(AboutLabel::Title, app_info::kTitle);
    about.setLabelText(AboutLabel::Description, app_info::kComments);
    // The std::string is needed for the joining, since both constants are plain char pointers.
    about.setLabelText(AboutLabel::Copyright,
                       std::string(app_info::kLegalCopyright) + " " + app_info::kCompanyName);
    about.setLabelText(AboutLabel::Disclaimer, kAboutDisclaimer);
}

AboutForm::AboutForm(const MonitorWindow& monitor, SysInfoViewer& viewer, Processes& processes,
                     Dialogs& dialogs)
    : monitor_(monitor), viewer_(viewer), processes_(processes), dialogs_(dialogs) {}

void AboutForm::onLoad(AboutWindow& about) {
    loadAboutForm(about, monitor_.icon());
}

void AboutForm::onSysInfoClick() {
    startSysInfo(viewer_, processes_, dialogs_);
}

}  // namespace velmora
