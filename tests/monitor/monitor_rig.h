#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "about/about_form.h"
#include "browser/browser_session.h"
#include "browser/support_page.h"
#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "monitor/monitor_form.h"
#include "pointer/pointer_sweep.h"
#include "startup/page_cycle.h"
#include "support/fake_browser_automation.h"
#include "support/fake_file_system.h"
#include "support/fake_monitor_window.h"
#include "support/fake_notify_icon.h"
#include "support/fake_favorites_folder.h"
#include "support/fake_dialogs.h"
#include "support/fake_processes.h"
#include "support/fake_sys_info_viewer.h"
#include "support/fake_user_input.h"
#include "support/fixed_random_source.h"
#include "tray/tray_icon.h"

namespace velmora::test {

// The monitor window's handlers on fakes of every seam, with the real
// browser control, tray icon, pointer sweep and favorites collector
// between them. Ticks are fired by the caller, never by a clock.
struct MonitorRig {
    // Favorites 1 to `count`, stored as "example.test/<n>".
    void givenFavorites(int count);
    // Sets the cycle state as the command line would and shows the window,
    // which runs the load sequence.
    void load(std::int16_t cycleSeconds, std::int32_t startAfter);
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            form.onTimer();
        }
    }

    // A hook for the fakes' waits: chooses `entry` from the tray menu inside
    // every wait for `operation`.
    std::function<void(const std::string&)> choosing(MenuEntry entry, std::string operation) {
        return [this, entry, operation](const std::string& waitingFor) {
            if (waitingFor == operation) {
                form.onMenuClick(entry);
            }
        };
    }

    // The browser Velmora started first, and the addresses it was sent to.
    fake::FakeBrowser& browser() { return *automation.created.at(0); }
    std::vector<std::string> pagesShown();
    // The tip the tray shows.
    std::string tip() const;
    int animationSteps() const;
    // The log entries that start with one of `prefixes`, in order.
    std::vector<std::string> logOf(std::initializer_list<std::string> prefixes) const;

    fake::CallLog log;
    fake::FakeMonitorWindow window{log};
    fake::FakeDialogs dialogs{log};
    fake::FakeProcesses processes{log};
    fake::FakeSysInfoViewer sysInfo{log};
    fake::FakeUserInput input{log};
    fake::FakeNotifyIcon shell{log};
    fake::FakeBrowserAutomation automation{log};
    fake::FixedRandomSource random{0.0};
    fake::FakeFavoritesFolder folders{log};
    fake::FakeFileSystem files;
    // What the scan reports on stderr in the program.
    std::ostringstream warnings;
    FavoritesCollector collector{folders, files, warnings};
    PageCycle cycle;
    FavoritesList favorites;
    PointerSweep pointer{input, window};
    BrowserSession session{automation, dialogs, pointer, SupportPageAddress};
    TrayIcon tray{shell, window};
    AboutForm about{window, sysInfo, processes, dialogs};
    MonitorForm form{window,
                     dialogs,
                     processes,
                     input,
                     cycle,
                     collector,
                     random,
                     favorites,
                     session,
                     tray,
                     pointer,
                     about};
};

}  // namespace velmora::test
