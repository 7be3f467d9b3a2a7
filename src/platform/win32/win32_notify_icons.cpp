#include "platform/win32/win32_notify_icons.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <algorithm>

#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

#ifndef _WIN64
static_assert(NOTIFYICONDATAA_V1_SIZE == sizeof(NotifyIconDataA));
#endif

bool Win32NotifyIcons::notifyIcon(NotifyMessage message, const NotifyIconDataA& data) {
    NOTIFYICONDATAA shell{};
    // The record's own size names the first layout; on 64-bit Windows that
    // layout is wider, as its handles are.
    shell.cbSize = data.cbSize == sizeof(NotifyIconDataA) ? NOTIFYICONDATAA_V1_SIZE : data.cbSize;
    shell.hWnd = fromSeam<HWND>(data.hWnd);
    shell.uID = data.uID;
    shell.uFlags = data.uFlags;
    shell.uCallbackMessage = data.uCallbackMessage;
    shell.hIcon = fromSeam<HICON>(data.hIcon);
    std::copy(data.szTip.begin(), data.szTip.end(), shell.szTip);
    return Shell_NotifyIconA(static_cast<DWORD>(message), &shell) != FALSE;
}

}  // namespace velmora::win32
