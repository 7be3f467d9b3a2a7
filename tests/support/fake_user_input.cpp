/*
 * Simulates pointer and window focus in memory: a move changes the place that the next
 * pointerPlace() reports, and requests to raise a window are only logged.
 */
#include "support/fake_user_input.h"

#include <algorithm>

namespace velmora::fake {

std::optional<ScreenPoint> FakeUserInput::pointerPlace() {
    // Counted before the readable check, so failed reads count too.
    ++placeReads;
    if (!readable) {
        return std::nullopt;
    }
    return position;
}

void FakeUserInput::movePointer(std::int32_t x, std::int32_t y) {
    moves.push_back({x, y});
    position = {x, y};
}

bool FakeUserInput::bringWindowToFront(std::uint32_t handle) {
    log_.add("bringWindowToFront " + std::to_string(handle));
    return true;
}

bool FakeUserInput::bringBrowserToFront(std::int64_t processId) {
    log_.add("bringBrowserToFront " + std::to_string(processId));
    return std::find(processWindows.begin(), processWindows.end(), processId) !=
           processWindows.end();
}

}  // namespace velmora::fake
