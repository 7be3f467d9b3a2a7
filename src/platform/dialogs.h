#pragma once

// Seam: dialogs and message boxes.
//
// What the program shows the user modally, and the pointer shape that
// tells them to wait: message boxes captioned with the application title,
// the About dialog, the hourglass. Every call that shows something returns
// when the user has closed it; until then a nested event loop runs, in
// which the monitor window's events keep arriving.
//
// The About dialog follows the monitor window's pattern: the core fills it
// through AboutWindow and hears from it through AboutWindowEvents.

#include <string>

#include "platform/common_controls.h"

namespace velmora {

// The labels of the About dialog that its load steps fill.
enum class AboutLabel { Title, Version, Copyright, Description, Disclaimer };

// The About dialog aboutDialog as its load steps see it: the dialog's icon and
// caption, the picture box iconPicture and the texts of the labels.
class AboutWindow {
public:
    virtual ~AboutWindow() = default;

    // The icon in the dialog's title bar.
    virtual void setIcon(IconHandle icon) = 0;
    // The picture of iconPicture, which takes the picture's size.
    virtual void setPicture(IconHandle icon) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setLabelText(AboutLabel label, const std::string& text) = 0;
};

// What happens to an About dialog while it is open. OK closes the dialog in
// the backend; nothing else of its own reaches the core.
class AboutWindowEvents {
public:
    virtual ~AboutWindowEvents() = default;

    // A new dialog was made, its controls at their designed places; it is
    // shown once this returns.
    virtual void onLoad(AboutWindow& about) = 0;
    // System Info was pressed. The dialog stays open.
    virtual void onSysInfoClick() = 0;
};

// The pointer shapes the program asks for: the usual arrow, and the
// hourglass that tells the user to wait.
enum class MousePointer { Default, Hourglass };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal box with an OK button; an empty title means the application
    // title. Returns when the user has closed it.
    virtual void messageBox(const std::string& text, const std::string& title = {}) = 0;

    // Makes a new About dialog, raises onLoad, shows it modally with no
    // owner and returns when it has been closed.
    virtual void showAboutModal(AboutWindowEvents& events) = 0;

    // The pointer shape over all of the program's windows.
    virtual void setMousePointer(MousePointer pointer) = 0;
};

}  // namespace velmora
