#pragma once

// X11 backend of UserInput, on its own Xlib connection to $DISPLAY.
// Implements: reading the pointer (XQueryPointer on the root window),
// warping it (XWarpPointer; moves wait in Xlib's queue until flush(), so
// a sweep is one burst), and bringing a top-level window to the front
// through the window manager (_NET_ACTIVE_WINDOW, found in
// _NET_CLIENT_LIST by id or by _NET_WM_PID).
// Does not: work without a display (then every call does nothing and
// reports failure), or clamp to the screen: X11 keeps the pointer on it.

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

    bool cursorPos(ScreenPoint& point) override;
    void setCursorPos(std::int32_t x, std::int32_t y) override;
    void flush() override;
    bool setForegroundWindow(std::uint32_t handle) override;
    bool activateProcessWindow(std::int64_t processId) override;

private:
    std::vector<unsigned long> clientWindows() const;
    void activate(unsigned long window);

    _XDisplay* display_;
};

}  // namespace velmora::x11
