#pragma once

// Win32 backend of UserInput.
// Implements:
//   [x] read the pointer (GetCursorPos)
//   [x] move the pointer (SetCursorPos); each move goes at once, so flush
//       has nothing to send
//   [x] raise a window by its handle (SetForegroundWindow)
//   [x] raise the driven browser's window: the first visible top-level
//       window (EnumWindows) of its process (GetWindowThreadProcessId),
//       restored first when minimized
//   [ ] keep the pointer on the screen itself (Windows does)

#include <cstdint>

#include "platform/user_input.h"

namespace velmora::win32 {

class Win32UserInput : public UserInput {
public:
    std::optional<ScreenPoint> pointerPlace() override;
    void movePointer(std::int32_t x, std::int32_t y) override;
    void flush() override {}
    bool bringWindowToFront(std::uint32_t handle) override;
    bool bringBrowserToFront(std::int64_t processId) override;
};

}  // namespace velmora::win32
