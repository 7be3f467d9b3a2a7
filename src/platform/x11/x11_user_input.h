#pragma once

// X11 backend of UserInput, on its own Xlib connection to $DISPLAY.
// Implements:
//   [x] read the pointer (XQueryPointer on the root window)
//   [x] move the pointer (XWarpPointer); moves wait in Xlib's queue until
//       flush(), so a sweep is one burst
//   [x] raise a window by its handle through the window manager
//       (_NET_ACTIVE_WINDOW), when _NET_CLIENT_LIST lists it
//   [x] raise the driven browser's window: the first in _NET_CLIENT_LIST
//       whose _NET_WM_PID is the browser's process
//   [ ] anything without a display: every call does nothing and reports
//       failure
//   [ ] keep the pointer on the screen itself (X11 does)

#include <vector>

#include "platform/user_input.h"

struct _XDisplay;

namespace velmora::x11 {

class X11UserInput : public UserInput {
public:
    X11UserInput();
    ~X11UserInput() override;
    X11UserInput(const X11UserInput&) = delete;
    X11UserInput& operator=(const X11UserInput&) = delete;

    std::optional<ScreenPoint> pointerPlace() override;
    void movePointer(std::int32_t x, std::int32_t y) override;
    void flush() override;
    bool bringWindowToFront(std::uint32_t handle) override;
    bool bringBrowserToFront(std::int64_t processId) override;

private:
    std::vector<unsigned long> clientWindows() const;
    void activate(unsigned long window);

    _XDisplay* display_;
};

}  // namespace velmora::x11
