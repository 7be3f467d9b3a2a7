// The velmora program on Windows: Win32, WinHTTP, Edge or Chrome.
//
// Implements: the start-up (argument string from argv[1..], --help and
// --version when either is the whole argument string, the command line read
// with its warnings on stderr, the clock-seeded generator), the wiring of
// the Win32 backends to the core, and the first show of the monitor window,
// inside which the load sequence runs; then the message loop.
// Does not: return from the message loop; the program ends only through
// the unload sequence, which ends the process at once. A session's end or
// a close request reaches the monitor window as WM_CLOSE, like Exit.

#include <windows.h>

#include <iostream>
#include <string>
#include <vector>

#include "browser/explorer_control.h"
#include "browser/support_page.h"
#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "monitor/monitor_form.h"
#include "platform/win32/tray_frames.h"
#include "platform/win32/win32_about_dialog.h"
#include "platform/win32/win32_chromium_automation.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_monitor_window.h"
#include "platform/win32/win32_notify_icons.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_favorites_folder.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_user_input.h"
#include "pointer/pointer_sweep.h"
#include "startup/clock_seeded_random.h"
#include "startup/command_line.h"
#include "startup/page_cycle.h"
#include "startup/program_request.h"
#include "tray/tray_icon.h"

int main(int argc, char* argv[]) {
    using namespace velmora;

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string argumentText = argumentString(arguments);

    switch (programRequest(argumentText)) {
        case ProgramRequest::Help:
            std::cout << usageText();
            return 0;
        case ProgramRequest::Version:
            std::cout << versionText() << '\n';
            return 0;
        case ProgramRequest::Rotate:
            break;
    }

    ClockSeededRandom random;
    PageCycle cycle(readCommandLine(argumentText, std::cerr));

    win32::Win32ChromiumAutomation automation;
    // Whatever ends the program, no browser started here outlives it.
    win32::Win32Toolkit toolkit([&automation] { automation.shutdown(); });
    win32::Win32UserInput input([&automation] { return automation.startedProcesses(); });
    win32::TrayFrames frames;
    win32::Win32MonitorWindow window(toolkit, frames);
    win32::Win32NotifyIcons notifyIcons;
    win32::Win32FavoritesFolder specialFolders;
    win32::Win32FileSystem files;
    win32::Win32Registry registry;

    FavoritesCollector collector(specialFolders, files, std::cerr);
    FavoritesList favorites;
    PointerSweep pointer(input, window);
    ExplorerControl explorer(automation, toolkit, pointer, SupportPageAddress);
    TrayIcon tray(notifyIcons, window, toolkit);
    const auto showAbout = [&] { win32::showAboutModal(window.icon(), toolkit, registry); };
    MonitorForm form(window, toolkit, input, cycle, collector, random, favorites, explorer, tray,
                     pointer, showAbout);
    window.setEvents(&form);

    window.show();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
