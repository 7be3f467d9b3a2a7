// The Windows platform: the bundle of the Win32 and WinHTTP backends, which
// runs the thread's message loop and holds none of the core's logic.
//
// Implements:
//   [x] the monitor window, its progress bar, timer and tray menu: Win32
//       window, PROGRESS_CLASS, SetTimer, TrackPopupMenu; SetForegroundWindow
//   [x] message boxes, the About dialog and the busy pointer: Win32
//   [x] starting a program: CreateProcess; the end of this one ends a
//       browser started here, with its profile folder, first
//   [x] the tray icon: Shell_NotifyIconA with the shell's first record; the
//       core pops its own menu
//   [ ] the tray icon shown again when the notification area comes back
//       (TaskbarCreated is not listened for)
//   [x] the Favorites folder, folder listings and shortcut files: the
//       shell's CSIDL_FAVORITES and the file calls
//   [x] the system-information viewer: MSINFO32 from the registry
//   [x] pointer moves and raising windows: SetCursorPos, SetForegroundWindow
//   [x] the driven browser over the DevTools protocol: Edge, else Chrome,
//       from App Paths, the TCP table's listener owners
//   [x] the screen kept awake while the cycle runs: SetThreadExecutionState
//   [ ] the service manager told of readiness and life: the program is not
//       run as a service on Windows
//   [x] the session's one Velmora: a Local\ mutex, requests as WM_COPYDATA
//   [x] a stop request from outside as a close of the window: a close
//       request or the end of the user's session reaches the monitor window,
//       which runs the unload sequence as Exit does
//   [x] the event loop: the thread's message loop

#include <windows.h>

#include <memory>

#include "about/app_info.h"
#include "platform/platform.h"
#include "platform/win32/tray_frames.h"
#include "platform/win32/win32_chromium_automation.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_favorites_folder.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_monitor_window.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_screen_awake.h"
#include "platform/win32/win32_session_instance.h"
#include "platform/win32/win32_sys_info_viewer.h"
#include "platform/win32/win32_tray_icon.h"
#include "platform/win32/win32_user_input.h"

namespace velmora {

namespace {

// The program is started by the user's session, not by a service manager.
class NoServiceSupervisor : public ServiceSupervisor {
public:
    void ready() override {}
};

class Win32Platform : public Platform {
public:
    MonitorWindow& monitorWindow() override { return window_; }
    Dialogs& dialogs() override { return dialogs_; }
    Processes& processes() override { return processes_; }
    TrayIcon& trayIcon() override { return trayIcon_; }
    FavoritesFolder& favoritesFolder() override { return favoritesFolder_; }
    FileSystem& fileSystem() override { return files_; }
    UserInput& userInput() override { return input_; }
    SysInfoViewer& sysInfoViewer() override { return sysInfoViewer_; }
    BrowserAutomation& browserAutomation() override { return automation_; }
    ScreenAwake& screenAwake() override { return screenAwake_; }
    ServiceSupervisor& serviceSupervisor() override { return supervisor_; }
    SessionInstance& sessionInstance() override { return sessionInstance_; }

    int run() override {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return 0;
    }

private:
    win32::Win32ChromiumAutomation automation_;
    win32::Win32Processes processes_{&automation_};
    win32::Win32UserInput input_;
    win32::Win32Dialogs dialogs_{app_info::kTitle};
    win32::TrayFrames frames_;
    win32::Win32MonitorWindow window_{dialogs_, frames_};
    win32::Win32TrayIcon trayIcon_{window_};
    win32::Win32FavoritesFolder favoritesFolder_{window_.window()};
    win32::Win32FileSystem files_;
    win32::Win32SysInfoViewer sysInfoViewer_;
    win32::Win32ScreenAwake screenAwake_;
    NoServiceSupervisor supervisor_;
    win32::Win32SessionInstance sessionInstance_{window_};
};

}  // namespace

std::unique_ptr<Platform> makePlatform(int& /*argc*/, char** /*argv*/) {
    return std::make_unique<Win32Platform>();
}

}  // namespace velmora
