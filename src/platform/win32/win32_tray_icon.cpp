#include "platform/win32/win32_tray_icon.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_monitor_window.h"

namespace velmora::win32 {

namespace {

// The shell's first ANSI record: six 32-bit fields and a 64-byte tip.
constexpr std::size_t kRecordSize = 88;
constexpr std::size_t kTipBytes = 64;
constexpr UINT kIconId = 1;

#ifndef _WIN64
static_assert(NOTIFYICONDATAA_V1_SIZE == kRecordSize);
#endif

}  // namespace

std::optional<TrayClick> trayClickOf(LPARAM lParam) {
    switch (LOWORD(static_cast<DWORD_PTR>(lParam))) {
        case WM_LBUTTONUP:
            return TrayClick::Click;
        case WM_LBUTTONDBLCLK:
            return TrayClick::DoubleClick;
        case WM_RBUTTONUP:
            return TrayClick::ContextRequest;
        default:
            return std::nullopt;
    }
}

Win32TrayIcon::Win32TrayIcon(Win32MonitorWindow& window) : window_(window.window()) {
    window.setMouseMoves([this](LPARAM lParam) { mouseMoved(lParam); });
}

bool Win32TrayIcon::show(IconHandle icon, const std::string& tip) {
    icon_ = icon;
    tip_ = tip;
    return send(NIM_ADD);
}

bool Win32TrayIcon::update(IconHandle icon, const std::string& tip) {
    icon_ = icon;
    tip_ = tip;
    return send(NIM_MODIFY);
}

bool Win32TrayIcon::hide() {
    return send(NIM_DELETE);
}

bool Win32TrayIcon::send(DWORD message) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window_;
    record.uID = kIconId;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    // The icon's clicks then reach the window's mouse-move path.
    record.uCallbackMessage = WM_MOUSEMOVE;
    record.hIcon = fromSeam<HICON>(icon_);
    // The tip, its NUL, and blanks up to the end of the first layout's 64
    // bytes, of which the shell reads the first.
    std::fill_n(record.szTip, kTipBytes, ' ');
    const std::size_t length = std::min(tip_.size(), kTipBytes - 1);
    std::copy_n(tip_.begin(), length, record.szTip);
    record.szTip[length] = '\0';
    return Shell_NotifyIconA(message, &record) != FALSE;
}

void Win32TrayIcon::mouseMoved(LPARAM lParam) {
    const std::optional<TrayClick> click = trayClickOf(lParam);
    if (click && events_ != nullptr) {
        events_->onTrayClick(*click);
    }
}

}  // namespace velmora::win32
