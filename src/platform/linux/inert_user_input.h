#pragma once

// UserInput for a display session whose backend this build does not have
// (a build without X11 or without Wayland support).
// Implements:
//   [x] every call as a step that does nothing and reports failure, so the
//       page cycle goes on without the pointer sweep and without raising
//       the browser
//   [ ] read or move the pointer, or raise any window
//   [ ] say why: whoever makes it says so once

#include "platform/user_input.h"

namespace velmora::linux_platform {

class InertUserInput : public UserInput {
public:
    std::optional<ScreenPoint> pointerPlace() override { return std::nullopt; }
    void movePointer(std::int32_t /*x*/, std::int32_t /*y*/) override {}
    void flush() override {}
    bool bringWindowToFront(std::uint32_t /*handle*/) override { return false; }
};

}  // namespace velmora::linux_platform
