#include "platform/win32/win32_user_input.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

namespace {

struct WindowSearch {
    const std::vector<std::uint32_t>* processes;
    const std::string* titleText;
    HWND found = nullptr;
};

BOOL CALLBACK considerWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    if (IsWindowVisible(window) == FALSE || GetWindow(window, GW_OWNER) != nullptr) {
        return TRUE;
    }
    if (search.processes != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (std::find(search.processes->begin(), search.processes->end(), process) ==
            search.processes->end()) {
            return TRUE;
        }
    } else {
        char title[512] = {};
        GetWindowTextA(window, title, sizeof title);
        if (std::string(title).find(*search.titleText) == std::string::npos) {
            return TRUE;
        }
    }
    search.found = window;
    return FALSE;
}

HWND findWindow(const std::vector<std::uint32_t>* processes, const std::string& titleText) {
    WindowSearch search{processes, &titleText};
    EnumWindows(considerWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

Win32UserInput::Win32UserInput(BrowserProcesses browserProcesses)
    : browserProcesses_(std::move(browserProcesses)) {}

bool Win32UserInput::cursorPos(ScreenPoint& point) {
    POINT position{};
    if (GetCursorPos(&position) == FALSE) {
        return false;
    }
    point = {position.x, position.y};
    return true;
}

void Win32UserInput::setCursorPos(std::int32_t x, std::int32_t y) {
    SetCursorPos(x, y);
}

bool Win32UserInput::setForegroundWindow(std::uint32_t handle) {
    return SetForegroundWindow(fromSeam<HWND>(handle)) != FALSE;
}

bool Win32UserInput::activateByTitle(const std::string& titleText) {
    HWND window = nullptr;
    if (browserProcesses_) {
        const auto processes = browserProcesses_();
        if (!processes.empty()) {
            window = findWindow(&processes, titleText);
        }
    }
    if (window == nullptr) {
        window = findWindow(nullptr, titleText);
    }
    if (window == nullptr) {
        return false;
    }
    if (IsIconic(window) != FALSE) {
        ShowWindow(window, SW_RESTORE);
    }
    return SetForegroundWindow(window) != FALSE;
}

bool Win32UserInput::activateProcessWindow(std::int64_t processId) {
    const std::vector<std::uint32_t> process{static_cast<std::uint32_t>(processId)};
    HWND window = processId > 0 ? findWindow(&process, {}) : nullptr;
    if (window == nullptr) {
        return false;
    }
    if (IsIconic(window) != FALSE) {
        ShowWindow(window, SW_RESTORE);
    }
    return SetForegroundWindow(window) != FALSE;
}

}  // namespace velmora::win32
