#pragma once

// Win32 backend of AboutWindow, and the modal show of the About dialog.
// Implements:
//   [x] aboutDialog as the dialog resource IDD_ABOUT: fixed frame, no
//       minimize or maximize box, no task-bar button
//   [x] its client area, its controls' places and button captions, the
//       title's font and the grey and white separator lines from the core's
//       layout (about/about_layout.h), converted at the screen's factor
//       when it opens; the rest in the dialog's font
//   [x] OK as the default and cancel button (Enter and Escape); System Info
//       raised as the dialog's event
//   [x] a new dialog for each modal show, with no owner
//   [ ] choose the dialog's place beyond the system's default

#include <windows.h>

#include "platform/dialogs.h"

namespace velmora::win32 {

class Win32AboutDialog : public AboutWindow {
public:
    explicit Win32AboutDialog(HWND dialog) : dialog_(dialog) {}

    void setIcon(IconHandle icon) override;
    void setPicture(IconHandle icon) override;
    void setCaption(const std::string& caption) override;
    void setLabelText(AboutLabel label, const std::string& text) override;

private:
    HWND dialog_;
};

// Makes a new About dialog, raises onLoad, shows it modally with no owner
// and returns when it has been closed.
void runAboutDialog(AboutWindowEvents& events);

}  // namespace velmora::win32
