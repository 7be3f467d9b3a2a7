#include "platform/x11/x11_screen_awake.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace velmora::x11 {

X11ScreenAwake::X11ScreenAwake() : display_(XOpenDisplay(nullptr)) {
    int eventBase = 0;
    int errorBase = 0;
    offered_ =
        display_ != nullptr && XScreenSaverQueryExtension(display_, &eventBase, &errorBase) != 0;
}

X11ScreenAwake::~X11ScreenAwake() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool X11ScreenAwake::inhibit() {
    if (!offered_) {
        return false;
    }
    XScreenSaverSuspend(display_, True);
    XFlush(display_);
    return true;
}

void X11ScreenAwake::uninhibit() {
    if (!offered_) {
        return;
    }
    XScreenSaverSuspend(display_, False);
    XFlush(display_);
}

}  // namespace velmora::x11
