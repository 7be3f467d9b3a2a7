#pragma once

// Win32 backend of MonitorWindow: monitorWindow.
// Implements:
//   [x] a window class with a fixed single border and no maximize box, its
//       client area 2925 x 315 twips at the screen's factor, filled by a
//       PROGRESS_CLASS control 30 twips wider than it (progressBar)
//   [x] the design caption "Velmora" and the design icon
//   [x] tickTimer as SetTimer at 1000 ms, stopped until the core enables it
//   [x] the tray menu trayMenu as a pop-up menu shown with TrackPopupMenu
//   [x] minimize, restore, close and the bar's button releases as the
//       core's events;
//       WM_MOUSEMOVE, which is also how the shell delivers the tray icon's
//       clicks, goes to the notification icon
//   [x] WM_COPYDATA goes to the session instance
//   [x] brought to the front with SetForegroundWindow
//   [x] its outer size in pixels, and the screen's logical dots per inch
//   [ ] show a menu bar
//   [ ] keep any cycle state beyond what the controls show

#include <windows.h>

#include <functional>
#include <string>

#include "platform/monitor_window.h"
#include "platform/win32/tray_frames.h"

namespace velmora::win32 {

class Win32Dialogs;

// The monitor window's class, by which another Velmora of the session
// finds it.
inline constexpr const char* kMonitorWindowClass = "VelmoraMonitor";

// progressBar: the core's numbers as written, shown by the control.
class Win32ProgressBar : public ProgressBar {
public:
    void attach(HWND control) { control_ = control; }

    float max() const { return max_; }
    void setMax(float max) override;
    float value() const { return value_; }
    void setValue(float value) override;

private:
    HWND control_ = nullptr;
    float max_ = 100;
    float value_ = 0;
};

class Win32MonitorWindow : public MonitorWindow {
public:
    // `dialogs` says when the hourglass is up.
    Win32MonitorWindow(const Win32Dialogs& dialogs, TrayFrames& frames);
    ~Win32MonitorWindow() override;
    Win32MonitorWindow(const Win32MonitorWindow&) = delete;
    Win32MonitorWindow& operator=(const Win32MonitorWindow&) = delete;

    void setEvents(MonitorWindowEvents* events) override { events_ = events; }
    HWND window() const { return window_; }
    // Hears every WM_MOUSEMOVE of the window with its lParam.
    void setMouseMoves(std::function<void(LPARAM)> mouseMoves) {
        mouseMoves_ = std::move(mouseMoves);
    }
    // Hears every WM_COPYDATA of the window: the window it came from and
    // the data. What it returns is the message's result.
    void setCopiedData(std::function<LRESULT(HWND, const COPYDATASTRUCT&)> copiedData) {
        copiedData_ = std::move(copiedData);
    }

    void show() override;
    void refresh() override;
    void hide() override;
    WindowState windowState() const override;
    void setWindowState(WindowState state) override;
    void bringToFront() override;
    void setCaption(const std::string& caption) override;
    PixelSize outerSize() const override;
    ScreenDensity screenDensity() const override;
    IconHandle icon() const override { return icon_; }
    void setIcon(IconHandle icon) override;
    ProgressBar& progressBar() override { return progressBar_; }
    ImageList& iconList() override { return frames_; }
    void setTimerEnabled(bool enabled) override;
    void setMenuCaption(MenuEntry entry, const std::string& caption) override;
    void popupMenu() override;
    void unload() override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    static LRESULT CALLBACK barProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void resized(WPARAM kind);

    const Win32Dialogs& dialogs_;
    TrayFrames& frames_;
    MonitorWindowEvents* events_ = nullptr;
    HWND window_ = nullptr;
    HWND bar_ = nullptr;
    WNDPROC barDefault_ = nullptr;
    HMENU menu_ = nullptr;
    std::function<void(LPARAM)> mouseMoves_;
    std::function<LRESULT(HWND, const COPYDATASTRUCT&)> copiedData_;
    Win32ProgressBar progressBar_;
    IconHandle icon_;
    bool timerEnabled_ = false;
    bool minimized_ = false;
    bool loaded_ = false;
};

}  // namespace velmora::win32
