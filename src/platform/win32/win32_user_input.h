#pragma once

// Win32 backend of UserInput.
// Implements: GetCursorPos and SetCursorPos (each move goes at once, so
// flush has nothing to send); SetForegroundWindow; activation of the
// driven browser's window: the first visible top-level window (EnumWindows)
// of its process (GetWindowThreadProcessId); by title, the first window of a
// browser started here, or failing that the first whose title contains the
// text.
// Does not: clamp positions: Windows keeps the pointer on the screen.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/user_input.h"

namespace velmora::win32 {

class Win32UserInput : public UserInput {
public:
    // The process ids of the browser being driven now; may be empty.
    using BrowserProcesses = std::function<std::vector<std::uint32_t>()>;
    explicit Win32UserInput(BrowserProcesses browserProcesses = {});

    bool cursorPos(ScreenPoint& point) override;
    void setCursorPos(std::int32_t x, std::int32_t y) override;
    void flush() override {}
    bool setForegroundWindow(std::uint32_t handle) override;
    bool activateByTitle(const std::string& titleText) override;
    bool activateProcessWindow(std::int64_t processId) override;

private:
    BrowserProcesses browserProcesses_;
};

}  // namespace velmora::win32
