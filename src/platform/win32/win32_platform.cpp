// The Windows platform: the bundle of the Win32 and WinHTTP backends.
//
// Implements: makePlatform() for Windows; the monitor window, dialogs,
// processes and notification icon on Win32; the Favorites folder and files
// through the shell and the file calls; System Information through the
// registry; pointer and
// activation through the window manager; Edge or Chrome over the DevTools
// protocol; a browser started here ended, with its profile folder,
// whenever the program ends; the display kept on while the cycle runs; the
// session's one Velmora as a named mutex, with requests as WM_COPYDATA;
// the thread's message loop.
// Does not: hold any of the core's logic; talk to a service manager (no
// supervisor: the program is not run as a service on Windows). A close request or the end of
// the user's session reaches the monitor window, which runs the unload
// sequence as Exit does.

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
#include "platform/win32/win32_notify_icon.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_screen_awake.h"
#include "platform/win32/win32_session_instance.h"
#include "platform/win32/win32_sys_info_viewer.h"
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
    NotifyIcon& notifyIcon() override { return notifyIcon_; }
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
    win32::Win32NotifyIcon notifyIcon_{window_};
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
