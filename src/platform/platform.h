#pragma once

// The platform: every service the core needs from the system it runs on,
// made as one bundle by makePlatform().
//
// Each system has one bundle, chosen by CMake for the target system (on
// Linux: Qt 6 Widgets, X11, POSIX files and signals, Chromium over the
// DevTools protocol). The program asks for it once, wires the core to the
// services below and hands control to run(). A bundle owns its backends
// and whatever they need between them, such as the toolkit's application
// object and the pictures behind icon handles; none of that reaches the
// core. A new bundle implements this class and makePlatform() in its own
// folder under platform/, and nothing else.

#include <memory>

#include "platform/browser_automation.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/monitor_window.h"
#include "platform/processes.h"
#include "platform/screen_awake.h"
#include "platform/service_supervisor.h"
#include "platform/session_instance.h"
#include "platform/shell.h"
#include "platform/sys_info_viewer.h"
#include "platform/user_input.h"

namespace velmora {

class Platform {
public:
    virtual ~Platform() = default;

    virtual MonitorWindow& monitorWindow() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Processes& processes() = 0;
    virtual TrayIcon& trayIcon() = 0;
    virtual FavoritesFolder& favoritesFolder() = 0;
    virtual FileSystem& fileSystem() = 0;
    virtual UserInput& userInput() = 0;
    virtual SysInfoViewer& sysInfoViewer() = 0;
    virtual BrowserAutomation& browserAutomation() = 0;
    virtual ScreenAwake& screenAwake() = 0;
    virtual ServiceSupervisor& serviceSupervisor() = 0;
    virtual SessionInstance& sessionInstance() = 0;

    // Runs the event loop on this thread. It does not come back while the
    // program runs: the program ends through Processes::endProgram. A stop
    // request from outside (on Linux SIGTERM or SIGINT) closes the monitor
    // window, as Exit does, so the unload sequence runs.
    virtual int run() = 0;
};

// Makes this system's platform; the display is opened here. Returns nothing,
// after saying why on stderr, when the program cannot run here at all (on
// Linux: no display). The toolkit may
// take options of its own out of argc and argv, so read the program's
// arguments before.
std::unique_ptr<Platform> makePlatform(int& argc, char** argv);

}  // namespace velmora
