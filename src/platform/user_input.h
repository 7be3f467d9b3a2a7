#pragma once

// Seam: user input and the foreground window.
//
// Reading and moving the mouse pointer in screen pixels, and bringing a
// window to the front: the monitor window by its handle, the driven
// browser's by its process.

#include <cstdint>

namespace velmora {

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class UserInput {
public:
    virtual ~UserInput() = default;

    // Fills `point` with the pointer position. Returns false when it could
    // not be read, and then leaves `point` as it was.
    virtual bool cursorPos(ScreenPoint& point) = 0;
    // Moves the pointer. Coordinates are taken as given, negative or beyond
    // the screen; where the pointer comes to rest is the system's affair.
    // Moves may be queued until flush().
    virtual void setCursorPos(std::int32_t x, std::int32_t y) = 0;
    // Sends queued pointer moves on their way.
    virtual void flush() = 0;

    // Brings the window with this handle to the front; the result is advisory.
    virtual bool setForegroundWindow(std::uint32_t handle) = 0;
    // Activates the first top-level window of process `processId`. Returns
    // false, and does nothing, when no window matches or the desktop does
    // not say whose windows are whose.
    virtual bool activateProcessWindow(std::int64_t /*processId*/) { return false; }
};

}  // namespace velmora
