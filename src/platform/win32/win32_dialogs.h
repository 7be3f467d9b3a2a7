#pragma once

// Win32 backend of Dialogs.
// Implements:
//   [x] message boxes: MessageBoxA with an OK button, task-modal, captioned
//       with the application title unless the caller names one
//   [x] the About dialog: a new dialog from the IDD_ABOUT resource each
//       time, loaded by the core, shown modally with no owner
//   [x] the hourglass over the program's windows, which they answer in
//       their WM_SETCURSOR
//   [ ] place the boxes or the dialog beyond the system's default

#include <string>

#include "platform/dialogs.h"

namespace velmora::win32 {

class Win32Dialogs : public Dialogs {
public:
    explicit Win32Dialogs(std::string applicationTitle);

    void messageBox(const std::string& text, const std::string& title = {}) override;
    void showAboutModal(AboutWindowEvents& events) override;
    void setMousePointer(MousePointer pointer) override;

    // Whether the program's windows show the hourglass now.
    bool hourglass() const { return hourglass_; }

private:
    std::string applicationTitle_;
    bool hourglass_ = false;
};

}  // namespace velmora::win32
