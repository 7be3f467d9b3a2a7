#pragma once

// Seam: the pointer and the window in front.
//
// Where the pointer is and moving it, in screen pixels, and bringing a
// window to the front: the monitor window by its handle, the driven
// browser's by its process.

#include <cstdint>
#include <optional>

namespace velmora {

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class UserInput {
public:
    virtual ~UserInput() = default;

    // The pointer's place, or nothing when it cannot be read.
    virtual std::optional<ScreenPoint> pointerPlace() = 0;
    // Moves the pointer to (x, y). Coordinates are taken as given, negative
    // or beyond the screen; where the pointer comes to rest is the system's
    // affair. Moves may be queued until flush().
    virtual void movePointer(std::int32_t x, std::int32_t y) = 0;
    // Sends queued pointer moves on their way.
    virtual void flush() = 0;

    // Brings the window with this handle to the front; the result is advisory.
    virtual bool bringWindowToFront(std::uint32_t handle) = 0;
    // Brings the driven browser's window, the first top-level window of
    // process `processId`, to the front. Returns false, and does nothing,
    // when no window matches or the desktop does not say whose windows are
    // whose.
    virtual bool bringBrowserToFront(std::int64_t /*processId*/) { return false; }
};

}  // namespace velmora
