#pragma once

// The X server's own screen saver held off as a way to keep the screen
// awake, on its own Xlib connection to $DISPLAY.
//   [x] XScreenSaverSuspend from the MIT-SCREEN-SAVER extension, which stops
//       the server's screen-saver timer; the X.Org server drives its DPMS
//       timeouts from that same timer, so the display is not powered down
//   [x] a suspension ends with the connection, so a program that ends in
//       any way gives the screen back
//   [ ] stop a screen locker or power manager that watches input itself
//       (those are asked through the session bus first)
//   [ ] work without the extension or a display (then it is not offered)

#include "platform/support/screen_awake_way.h"

struct _XDisplay;

namespace velmora::x11 {

class X11ScreenAwake : public ScreenAwakeWay {
public:
    X11ScreenAwake();
    ~X11ScreenAwake() override;
    X11ScreenAwake(const X11ScreenAwake&) = delete;
    X11ScreenAwake& operator=(const X11ScreenAwake&) = delete;

    std::string name() const override { return "the X server's screen saver (MIT-SCREEN-SAVER)"; }
    bool inhibit() override;
    void uninhibit() override;

private:
    _XDisplay* display_;
    bool offered_ = false;
};

}  // namespace velmora::x11
