#pragma once

// Qt backend of AboutWindow: the About dialog.
// Implements:
//   [x] aboutDialog as a fixed-size QDialog without minimize, maximize or
//       task-bar button (a dialog without owner is transient for the
//       application, which keeps it off the task bar)
//   [x] its controls, their places in twips, the etched separator and the
//       title's font from the core's layout (about/about_layout.h),
//       converted at the screen's twips per pixel
//   [x] OK as the default button that Enter and Escape press; System Info
//       raising onSysInfoClick
//   [ ] draw icons of its own (the caller maps icon handles to pictures) or
//       fill its own texts (the core does, through AboutWindow)
//   [ ] choose the dialog's place: Qt centres a dialog without owner on the
//       screen, or leaves it to a window manager that places windows itself

#include <QDialog>
#include <QIcon>
#include <functional>
#include <map>

#include "platform/dialogs.h"

class QLabel;
class QPushButton;

namespace velmora {
struct TwipsRect;
}

namespace velmora::qt {

// The picture behind an icon handle that a backend handed out, such as the
// tray animation's frames.
using IconPictures = std::function<QIcon(IconHandle)>;

// aboutDialog. Its widgets carry the designed names of kAboutControls as
// object names.
class QtAboutDialog : public QDialog, public AboutWindow {
public:
    // `events` hears of System Info being pressed.
    QtAboutDialog(float twipsPerPixel, IconPictures pictures, AboutWindowEvents& events);

    void setIcon(IconHandle icon) override;
    void setPicture(IconHandle icon) override;
    void setCaption(const std::string& caption) override;
    void setLabelText(AboutLabel label, const std::string& text) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int pixels(int twips) const;
    QRect pixelRect(const TwipsRect& twips) const;
    QLabel* addLabel(AboutLabel label, const TwipsRect& place);
    QPushButton* addButton(const char* caption, const TwipsRect& place);

    float twipsPerPixel_;
    IconPictures pictures_;
    QLabel* iconPicture_ = nullptr;
    std::map<AboutLabel, QLabel*> labels_;
    QPushButton* okButton_ = nullptr;
};

}  // namespace velmora::qt
