/*
 * Models the pointer as one stored position that moves write and reads return, and logs requests
 * to bring windows forward.
 */
#include "support/fake_user_input.h"

#include <algorithm>

namespace velmora::fake {

bool FakeUserInput::cursorPos(ScreenPoint& point) {
    // Failed reads count too; they leave the caller's point untouched.
    ++cursorReads;
    if (readable) {
        point = position;
    }
    return readable;
}

void FakeUserInput::setCursorPos(std::int32_t x, std::int32_t y) {
    moves.push_back({x, y});
    // The next cursorPos() reads back this move.
    position = {x, y};
}

bool FakeUserInput::setForegroundWindow(std::uint32_t handle) {
    log_.add("setForegroundWindow " + std::to_string(handle));
    return true;
}

bool FakeUserInput::activateProcessWindow(std::int64_t processId) {
    log_.add("activate process " + std::to_string(processId));
    return std::find(processWindows.begin(), processWindows.end(), processId) !=
           processWindows.end();
}

}  // namespace velmora::fake
