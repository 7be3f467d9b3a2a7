#pragma once

#include "platform/platform.h"
#include "support/call_log.h"
#include "support/fake_browser_automation.h"
#include "support/fake_dialogs.h"
#include "support/fake_favorites_folder.h"
#include "support/fake_file_system.h"
#include "support/fake_monitor_window.h"
#include "support/fake_processes.h"
#include "support/fake_screen_awake.h"
#include "support/fake_service_supervisor.h"
#include "support/fake_session_instance.h"
#include "support/fake_sys_info_viewer.h"
#include "support/fake_tray_icon.h"
#include "support/fake_user_input.h"

namespace velmora::fake {

// Every service of the platform as a recording double, for wiring the core
// as the program does without a screen, files or a browser. The doubles
// share one CallLog, so a test sees the order of steps across services; the
// file system keeps its own log of opens and reads. Each accessor hands
// out the double itself, for the test to set up and read back.
class FakePlatform : public Platform {
public:
    CallLog& log() { return log_; }

    FakeMonitorWindow& monitorWindow() override { return window_; }
    FakeDialogs& dialogs() override { return dialogs_; }
    FakeProcesses& processes() override { return processes_; }
    FakeTrayIcon& trayIcon() override { return trayIcon_; }
    FakeFavoritesFolder& favoritesFolder() override { return favoritesFolder_; }
    FakeFileSystem& fileSystem() override { return fileSystem_; }
    FakeUserInput& userInput() override { return userInput_; }
    FakeSysInfoViewer& sysInfoViewer() override { return sysInfoViewer_; }
    FakeBrowserAutomation& browserAutomation() override { return browserAutomation_; }
    FakeScreenAwake& screenAwake() override { return screenAwake_; }
    FakeServiceSupervisor& serviceSupervisor() override { return serviceSupervisor_; }
    FakeSessionInstance& sessionInstance() override { return sessionInstance_; }

    // There is no event loop: the test raises the events itself.
    int run() override { return 0; }

private:
    CallLog log_;
    FakeMonitorWindow window_{log_};
    FakeDialogs dialogs_{log_};
    FakeProcesses processes_{log_};
    FakeTrayIcon trayIcon_{log_};
    FakeFavoritesFolder favoritesFolder_{log_};
    FakeFileSystem fileSystem_;
    FakeUserInput userInput_{log_};
    FakeSysInfoViewer sysInfoViewer_{log_};
    FakeBrowserAutomation browserAutomation_{log_};
    FakeScreenAwake screenAwake_{log_};
    FakeServiceSupervisor serviceSupervisor_{log_};
    FakeSessionInstance sessionInstance_{log_};
};

}  // namespace velmora::fake
