#pragma once

// Qt backend of AboutWindow, and the modal show of the About dialog.
//
// Implements: frmAbout as a fixed-size QDialog without minimize, maximize or
// task-bar button (a dialog without owner is transient for the application,
// which keeps it off the task bar); its controls at their places in twips,
// converted at the screen's twips per pixel; the etched separator; OK as the
// default button that Enter and Escape press; System Info running
// startSysInfo; the modal show with no owner, loading a new dialog each time.
// Does not: draw icons of its own (the caller maps icon handles to
// pictures), or choose the dialog's place: Qt centres a dialog without owner
// on the screen, or leaves it to a window manager that places windows itself.

#include <QDialog>
#include <QIcon>
#include <functional>
#include <map>

#include "platform/registry.h"
#include "platform/window_toolkit.h"

class QLabel;
class QPushButton;

namespace velmora::qt {

// The picture behind an icon handle that a backend handed out, such as the
// tray animation's frames.
using IconPictures = std::function<QIcon(IconHandle)>;

// frmAbout. Its widgets carry the designed names (picIcon, lblTitle,
// lblVersion, lblCopyright, lblDescription, lblDisclaimer, cmdOK,
// cmdSysInfo) as object names.
class QtAboutDialog : public QDialog, public AboutWindow {
public:
    // `sysInfo` runs when System Info is pressed.
    QtAboutDialog(float twipsPerPixel, IconPictures pictures, std::function<void()> sysInfo);

    void setIcon(IconHandle icon) override;
    void setPicture(IconHandle icon) override;
    void setCaption(const std::string& caption) override;
    void setLabelText(AboutLabel label, const std::string& text) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Place {
        int left, top, width, height;
    };

    int pixels(int twips) const;
    QRect pixelRect(const Place& twips) const;
    QLabel* addLabel(AboutLabel label, const char* name, const Place& place);
    QPushButton* addButton(const char* name, const char* text, const Place& place);

    float twipsPerPixel_;
    IconPictures pictures_;
    QLabel* picIcon_;
    std::map<AboutLabel, QLabel*> labels_;
    QPushButton* cmdOK_;
};

// Shows a newly loaded About dialog modally, with no owner, and returns when
// it has been closed. `monitorIcon` is the monitor window's icon read at the
// moment of opening, so the dialog shows the tray animation's frame of that
// moment. The program hands this, bound to its monitor window, toolkit,
// store and icons, to the monitor window as its way of showing About.
void showAboutModal(IconHandle monitorIcon, Toolkit& toolkit, Registry& registry,
                    const IconPictures& pictures);

}  // namespace velmora::qt
