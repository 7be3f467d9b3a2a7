/*
 * Reads and moves the pointer and raises windows through direct Win32 calls. A window is raised by
 * its handle or by its process; the second way first walks the top-level windows to find one.
 * Nothing is kept between calls, so each request sees the windows as they are at that moment.
 */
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

bool Win32UserInput::activateProcessWindow(std::int64_t processId) {
    const std::vector<std::uint32_t> process{static_cast<std::uint32_t>(processId)};
    // The sign is tested on the full id, because the cast above would turn -1 into 4294967295.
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
