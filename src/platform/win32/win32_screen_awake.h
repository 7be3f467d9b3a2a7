#pragma once

// Win32 backend of ScreenAwake: the thread's execution state.
//   [x] SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED) while
//       held, which keeps the display on and the screen saver off
//   [x] ES_CONTINUOUS alone when given back
//   [x] one stderr line when the system refuses
//   [ ] change the user's power plan or screen saver settings
//   [ ] keep the machine from sleeping when the display may

#include <windows.h>

#include <functional>

#include "platform/screen_awake.h"

namespace velmora::win32 {

class Win32ScreenAwake : public ScreenAwake {
public:
    // Sets the calling thread's execution state and answers the one before,
    // 0 on failure: SetThreadExecutionState itself in the program.
    using SetExecutionState = std::function<EXECUTION_STATE(EXECUTION_STATE)>;

    explicit Win32ScreenAwake(SetExecutionState setState = SetThreadExecutionState);

    // Both run on the thread of the message loop, whose state counts while
    // it runs.
    void keepAwake() override;
    void allowSleep() override;

private:
    SetExecutionState setState_;
    bool held_ = false;
    bool refusalTold_ = false;
};

}  // namespace velmora::win32
