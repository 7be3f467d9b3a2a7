#pragma once

#include <vector>

#include "platform/user_input.h"
#include "support/call_log.h"

namespace velmora::fake {

// A pointer that goes where it is told, like a screen with no edges.
class FakeUserInput : public UserInput {
public:
    explicit FakeUserInput(CallLog& log) : log_(log) {}

    ScreenPoint position;
    bool readable = true;
    std::vector<ScreenPoint> moves;
    int flushes = 0;
    int placeReads = 0;

    std::optional<ScreenPoint> pointerPlace() override;
    void movePointer(std::int32_t x, std::int32_t y) override;
    void flush() override { ++flushes; }
    bool bringWindowToFront(std::uint32_t handle) override;
    // Logs "bringBrowserToFront <id>"; true when `processWindows` holds the id.
    bool bringBrowserToFront(std::int64_t processId) override;
    std::vector<std::int64_t> processWindows;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
