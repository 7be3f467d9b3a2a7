#pragma once

#include <string>

#include "platform/dialogs.h"

namespace velmora {

class MonitorWindow;
class Processes;
class SysInfoViewer;

inline constexpr const char* kAboutDisclaimer =
    "Warning... this application has no warranty nor may you assume it does anything.";

// "Version 2.0.15": the build's version (about/version.h).
std::string versionLine();

// The load steps of a freshly made About dialog: the monitor window's icon
// of this moment (the tray animation's current frame) on the dialog and its
// picture box, then the caption and the labels from the program's metadata.
void loadAboutForm(AboutWindow& about, IconHandle monitorIcon);

// The About dialog's event handlers: each dialog is loaded with the monitor
// window's icon of the moment it opens, and System Info starts the system's
// information viewer.
class AboutForm : public AboutWindowEvents {
public:
    AboutForm(const MonitorWindow& monitor, SysInfoViewer& viewer, Processes& processes,
              Dialogs& dialogs);

    void onLoad(AboutWindow& about) override;
    void onSysInfoClick() override;

private:
    const MonitorWindow& monitor_;
    SysInfoViewer& viewer_;
    Processes& processes_;
    Dialogs& dialogs_;
};

}  // namespace velmora
