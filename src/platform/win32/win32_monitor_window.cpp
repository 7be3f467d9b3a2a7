#include "platform/win32/win32_monitor_window.h"

#include <commctrl.h>

#include <cmath>

#include "platform/win32/screen_twips.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_handles.h"
#include "tray/tray_menu.h"

namespace velmora::win32 {

namespace {

constexpr const char* kDesignCaption = "Velmora";
constexpr int kClientWidthTwips = 2925;
constexpr int kClientHeightTwips = 315;
constexpr int kBarWidthTwips = 2955;
constexpr UINT_PTR kTickTimerId = 1;
constexpr UINT kTimerInterval = 1000;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Menu command ids: the entry's place in the menu plus 1.
constexpr UINT kFirstCommand = 1;

int pixels(int twips, float twipsPerPixel) {
    // At 15 twips per pixel, the client area of 2925 x 315 twips becomes 195 x 21 pixels and the
    // bar 197 wide, its last two pixels cut off by the window's edge.
    return static_cast<int>(std::lround(static_cast<float>(twips) / twipsPerPixel));
}

void registerClass(HINSTANCE program, HICON icon) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Messages sent during creation get default handling, as the object isn't tied to the window
    // yet; the constructor puts windowProcedure in afterwards.
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = program;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Windows takes a system colour in place of a brush when 1 is added to it, which keeps colour
    // 0 distinct from no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMonitorWindowClass;
    RegisterClassExA(&windowClass);
}

}  // namespace

void Win32ProgressBar::setMax(float max) {
    // The exact number is kept and read back by max(), while the control gets it rounded. Before
    // attach it is only stored.
    max_ = max;
    if (control_ != nullptr) {
        SendMessageA(control_, PBM_SETRANGE32, 0, static_cast<LPARAM>(std::lround(max)));
    }
}

void Win32ProgressBar::setValue(float value) {
    value_ = value;
    if (control_ != nullptr) {
        SendMessageA(control_, PBM_SETPOS, static_cast<WPARAM>(std::lround(value)), 0);
    }
}

Win32MonitorWindow::Win32MonitorWindow(const Win32Dialogs& dialogs, TrayFrames& frames)
    : dialogs_(dialogs), frames_(frames), icon_(frames.designIcon()) {
    const HINSTANCE program = GetModuleHandleA(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    registerClass(program, fromSeam<HICON>(icon_));

    const float across = screenTwipsPerPixel(true);
    const float down = screenTwipsPerPixel(false);
    RECT frame{0, 0, pixels(kClientWidthTwips, across), pixels(kClientHeightTwips, down)};
    // Grows the client rectangle by the borders and the caption. Left and top become negative, so
    // the window's size is taken as a difference below.
    AdjustWindowRect(&frame, kStyle, FALSE);
    window_ = CreateWindowExA(0, kMonitorWindowClass, kDesignCaption, kStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                              nullptr, nullptr, program, nullptr);
    // The object pointer goes in before the procedure that reads it.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProcedure));

    bar_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0,
                           pixels(kBarWidthTwips, across), pixels(kClientHeightTwips, down),
                           window_, nullptr, program, nullptr);
    SetWindowLongPtrA(bar_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The control's own procedure is kept, since barProcedure must pass messages on to it for the
    // bar to paint and work.
    barDefault_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(bar_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(barProcedure)));
    progressBar_.attach(bar_);
    // Sends the stored numbers to the new control. The maximum goes first, because the control
    // limits a position to its current range: 150 of 300 would be cut to 100 by the default range.
    progressBar_.setMax(progressBar_.max());
    progressBar_.setValue(progressBar_.value());

    menu_ = CreatePopupMenu();
    UINT command = kFirstCommand;
    for (const TrayMenuEntry& designed : kTrayMenu) {
        AppendMenuA(menu_, MF_STRING, command++, designed.caption);
    }
    setIcon(icon_);
}

Win32MonitorWindow::~Win32MonitorWindow() {
    // DestroyWindow sends messages of its own; with the pointer cleared they get default handling
    // and raise no events. It destroys the bar too, whose procedure still uses this object. The
    // menu belongs to no window and has to be destroyed separately.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    DestroyMenu(menu_);
}

LRESULT CALLBACK Win32MonitorWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    auto* self = reinterpret_cast<Win32MonitorWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT CALLBACK Win32MonitorWindow::barProcedure(HWND bar, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    auto* self = reinterpret_cast<Win32MonitorWindow*>(GetWindowLongPtrA(bar, GWLP_USERDATA));
    const bool buttonUp =
        message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    if (buttonUp && self != nullptr && self->events_ != nullptr) {
        self->events_->onProgressBarClicked();
    }
    return CallWindowProcA(self->barDefault_, bar, message, wParam, lParam);
}

LRESULT Win32MonitorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTickTimerId && events_ != nullptr) {
                events_->onTimer();
            }
            return 0;
        case WM_SIZE:
            resized(wParam);
            return 0;
        case WM_MOUSEMOVE:
            // The tray icon's callback message: the shell sends its clicks
            // here, and so does the pointer over the window.
            if (mouseMoves_) {
                mouseMoves_(lParam);
            }
            return 0;
        case WM_COPYDATA:
            if (copiedData_ && lParam != 0) {
                return copiedData_(reinterpret_cast<HWND>(wParam),
                                   *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
            }
            return FALSE;
        case WM_SETCURSOR:
            if (dialogs_.hourglass()) {
                SetCursor(LoadCursor(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_CLOSE:
            // The unload sequence ends the program; nothing cancels a close.
            if (events_ != nullptr) {
                events_->onClosed();
            }
            return 0;
        case WM_ENDSESSION:
            // The session ends once this returns: unload now, as on a close,
            // so that a started browser and the tray icon go with us.
            if (wParam != FALSE && events_ != nullptr) {
                events_->onClosed();
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

void Win32MonitorWindow::resized(WPARAM kind) {
    const bool minimized = kind == SIZE_MINIMIZED;
    if ((kind != SIZE_MINIMIZED && kind != SIZE_RESTORED) || minimized == minimized_) {
        return;
    }
    minimized_ = minimized;
    if (events_ == nullptr) {
        return;
    }
    if (minimized) {
        events_->onMinimized();
    } else {
        events_->onRestored();
    }
}

void Win32MonitorWindow::show() {
    if (IsWindowVisible(window_) == FALSE) {
        ShowWindow(window_, minimized_ ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    }
    if (!loaded_) {
        loaded_ = true;
        if (events_ != nullptr) {
            events_->onOpened();
        }
    }
}

void Win32MonitorWindow::refresh() {
    // Paints before returning, so progress is seen even while the caller is busy and no messages
    // are being fetched.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32MonitorWindow::hide() {
    ShowWindow(window_, SW_HIDE);
}

WindowState Win32MonitorWindow::windowState() const {
    return minimized_ ? WindowState::Minimized : WindowState::Normal;
}

void Win32MonitorWindow::setWindowState(WindowState state) {
    const bool minimized = state == WindowState::Minimized;
    if (minimized == minimized_) {
        return;
    }
    // A hidden window changes state without being shown; WM_SIZE follows
    // either way and raises the Resize event.
    const bool visible = IsWindowVisible(window_) != FALSE;
    if (minimized) {
        ShowWindow(window_, visible ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
    } else {
        ShowWindow(window_, SW_RESTORE);
    }
    // Some window managers answer the request without a WM_SIZE.
    if (minimized != minimized_) {
        // Goes through the same filter, so a WM_SIZE that arrives late is taken as a repeat and
        // raises no second event.
        resized(minimized ? SIZE_MINIMIZED : SIZE_RESTORED);
    }
}

void Win32MonitorWindow::setCaption(const std::string& caption) {
    SetWindowTextA(window_, caption.c_str());
}

void Win32MonitorWindow::bringToFront() {
    SetForegroundWindow(window_);
}

PixelSize Win32MonitorWindow::outerSize() const {
    RECT frame{};
    GetWindowRect(window_, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

ScreenDensity Win32MonitorWindow::screenDensity() const {
    return {static_cast<double>(screenDotsPerInch(true)),
            static_cast<double>(screenDotsPerInch(false))};
}

void Win32MonitorWindow::setIcon(IconHandle icon) {
    icon_ = icon;
    // The window doesn't take over the icon, so its owner must keep it alive while it is shown.
    SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(fromSeam<HICON>(icon)));
    SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(fromSeam<HICON>(icon)));
}

void Win32MonitorWindow::setTimerEnabled(bool enabled) {
    // Enabling a running timer must not restart its second.
    if (enabled && !timerEnabled_) {
        SetTimer(window_, kTickTimerId, kTimerInterval, nullptr);
    } else if (!enabled && timerEnabled_) {
        KillTimer(window_, kTickTimerId);
    }
    timerEnabled_ = enabled;
}

void Win32MonitorWindow::setMenuCaption(MenuEntry entry, const std::string& caption) {
    // Uses the entry's value as its place in the menu, so MenuEntry and kTrayMenu must keep the
    // same order. An entry of value 2 is command 3.
    const UINT command = kFirstCommand + static_cast<UINT>(entry);
    ModifyMenuA(menu_, command, MF_BYCOMMAND | MF_STRING, command, caption.c_str());
}

void Win32MonitorWindow::popupMenu() {
    POINT pointer{};
    GetCursorPos(&pointer);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         pointer.x, pointer.y, 0, window_, nullptr));
    // Lets the menu close properly when the user clicks elsewhere next time.
    PostMessageA(window_, WM_NULL, 0, 0);
    // 0 means that nothing was chosen, which is why commands start at 1. Command 3 picks
    // kTrayMenu[2].
    if (chosen >= kFirstCommand && chosen < kFirstCommand + kTrayMenu.size() &&
        events_ != nullptr) {
        events_->onMenuClick(kTrayMenu[chosen - kFirstCommand].entry);
    }
}

void Win32MonitorWindow::unload() {
    // Takes the same path as a close by the user. The message is sent, not posted, so onUnload has
    // run by the time this returns.
    SendMessageA(window_, WM_CLOSE, 0, 0);
}

}  // namespace velmora::win32
