#pragma once

// Qt backend of Dialogs.
// Implements:
//   [x] message boxes: QMessageBox with an OK button, captioned with the
//       application title unless the caller names one
//   [x] the About dialog: a new QtAboutDialog each time, loaded by the core,
//       then shown modally with no owner
//   [x] the hourglass as Qt's override cursor
//   [ ] place message boxes or the dialog (Qt and the window manager do)
//   [ ] keep any state beyond the override cursor

#include <string>

#include "platform/dialogs.h"
#include "platform/qt/qt_about_dialog.h"

namespace velmora::qt {

class QtDialogs : public Dialogs {
public:
    // `applicationTitle` captions message boxes; `pictures` draws the icons
    // the core hands the About dialog.
    QtDialogs(std::string applicationTitle, IconPictures pictures);

    void messageBox(const std::string& text, const std::string& title = {}) override;
    void showAboutModal(AboutWindowEvents& events) override;
    void setMousePointer(MousePointer pointer) override;

private:
    std::string applicationTitle_;
    IconPictures pictures_;
    bool hourglass_ = false;
};

}  // namespace velmora::qt
