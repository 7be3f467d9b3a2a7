#include "platform/win32/win32_user_input.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

namespace {

struct WindowSearch {
    const std::vector<std::uint32_t>* processes;
    HWND found = nullptr;
};

// TRUE carries the enumeration on, FALSE stops it at the window just found. Owned windows, such as
// dialogs, are passed over in favour of the window that owns them.
BOOL CALLBACK considerWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    if (IsWindowVisible(window) == FALSE || GetWindow(window, GW_OWNER) != nullptr) {
        return TRUE;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (std::find(search.processes->begin(), search.processes->end(), process) ==
        search.processes->end()) {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

// The first visible top-level window of one of `processes`.
HWND findWindow(const std::vector<std::uint32_t>& processes) {
    WindowSearch search{&processes};
    EnumWindows(considerWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

std::optional<ScreenPoint> Win32UserInput::pointerPlace() {
    POINT position{};
    if (GetCursorPos(&position) == FALSE) {
        return std::nullopt;
    }
    return ScreenPoint{position.x, position.y};
}

void Win32UserInput::movePointer(std::int32_t x, std::int32_t y) {
    SetCursorPos(x, y);
}

bool Win32UserInput::bringWindowToFront(std::uint32_t handle) {
    return SetForegroundWindow(fromSeam<HWND>(handle)) != FALSE;
}

bool Win32UserInput::bringBrowserToFront(std::int64_t processId) {
    const std::vector<std::uint32_t> process{static_cast<std::uint32_t>(processId)};
    HWND window = processId > 0 ? findWindow(process) : nullptr;
    if (window == nullptr) {
        return false;
    }
    if (IsIconic(window) != FALSE) {
        ShowWindow(window, SW_RESTORE);
    }
    return SetForegroundWindow(window) != FALSE;
}

}  // namespace velmora::win32
