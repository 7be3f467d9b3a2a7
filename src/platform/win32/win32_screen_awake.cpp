/*
 * Keeps the display on through the calling thread's execution state, and remembers whether it is
 * held so that repeated calls change nothing.
 */
#include "platform/win32/win32_screen_awake.h"

#include <iostream>
#include <utility>

namespace velmora::win32 {

Win32ScreenAwake::Win32ScreenAwake(SetExecutionState setState) : setState_(std::move(setState)) {}

void Win32ScreenAwake::keepAwake() {
    if (held_) {
        return;
    }
    if (setState_(ES_CONTINUOUS | ES_DISPLAY_REQUIRED) == 0) {
        // held_ stays false after a refusal, so the next keepAwake() asks again, while
        // refusalTold_ keeps the message from repeating.
        if (!refusalTold_) {
            std::cerr << "velmora: the screen may sleep while rotating: Windows refused to keep "
                         "the display on\n";
            refusalTold_ = true;
        }
        return;
    }
    held_ = true;
}

void Win32ScreenAwake::allowSleep() {
    if (!held_) {
        return;
    }
    held_ = false;
    setState_(ES_CONTINUOUS);
}

}  // namespace velmora::win32
