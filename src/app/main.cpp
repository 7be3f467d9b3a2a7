// The velmora program: start-up and the wiring of the core.
//
// Implements: the start-up (argument string from argv[1..], --help and
// --version when either is the whole argument string, the command line read
// with its warnings on stderr, the clock-seeded generator), the core wired
// to the services of this system's platform, and the first show of the
// monitor window, inside which the load sequence runs.
// Does not: return from the event loop; the program ends only through the
// unload sequence, which ends the process at once.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "about/about_form.h"
#include "browser/browser_session.h"
#include "browser/support_page.h"
#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "monitor/monitor_form.h"
#include "platform/platform.h"
#include "pointer/pointer_sweep.h"
#include "startup/clock_seeded_random.h"
#include "startup/command_line.h"
#include "startup/page_cycle.h"
#include "startup/program_request.h"
#include "tray/tray_icon.h"

int main(int argc, char* argv[]) {
    using namespace velmora;

    // Taken before the toolkit removes the options it knows from argv.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string argumentText = argumentString(arguments);

    // Answered before any window or display is needed.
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

    const std::unique_ptr<Platform> platform = makePlatform(argc, argv);
    if (!platform) {
        return 1;
    }
    MonitorWindow& window = platform->monitorWindow();
    Dialogs& dialogs = platform->dialogs();
    Processes& processes = platform->processes();
    UserInput& input = platform->userInput();

    ClockSeededRandom random;
    PageCycle cycle(readCommandLine(argumentText, std::cerr));

    FavoritesCollector collector(platform->favoritesFolder(), platform->fileSystem(), std::cerr);
    FavoritesList favorites;
    PointerSweep pointer(input, window);
    BrowserSession session(platform->browserAutomation(), dialogs, pointer, SupportPageAddress);
    TrayIcon tray(platform->notifyIcon(), window);
    AboutForm about(window, platform->sysInfoViewer(), processes, dialogs);
    MonitorForm form(window, dialogs, processes, input, cycle, collector, random, favorites,
                     session, tray, pointer, about);
    window.setEvents(&form);
    platform->notifyIcon().setEvents(&form);

    window.show();
    return platform->run();
}
