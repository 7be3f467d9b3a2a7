// The velmora program on Linux: Qt 6 Widgets, X11, Chromium.
//
// Implements: the start-up (argument string from argv[1..], --help and
// --version when either is the whole argument string, the command line read
// with its warnings on stderr, the clock-seeded generator), the
// wiring of the Qt, X11, Chromium and POSIX backends to the core, SIGTERM,
// SIGINT and SIGHUP as a close of the monitor window, and the first show of that
// window, inside which the load sequence runs.
// Does not: return from the event loop; the program ends only through the
// unload sequence, which ends the process at once.

#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "browser/explorer_control.h"
#include "browser/support_page.h"
#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "monitor/monitor_form.h"
#include "platform/chromium/chromium_automation.h"
#include "platform/posix/home_favorites_folder.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/sys_info_registry.h"
#include "platform/posix/termination_signals.h"
#include "platform/qt/qt_about_dialog.h"
#include "platform/qt/qt_monitor_window.h"
#include "platform/qt/qt_notify_icons.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/tray_icons.h"
#include "platform/x11/x11_user_input.h"
#include "pointer/pointer_sweep.h"
#include "startup/clock_seeded_random.h"
#include "startup/command_line.h"
#include "startup/page_cycle.h"
#include "startup/program_request.h"
#include "tray/tray_icon.h"

int main(int argc, char* argv[]) {
    using namespace velmora;

    // Taken before Qt removes the options it knows from argv.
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

    QApplication application(argc, argv);
    // The display name follows the application name. Set on its own, Qt
    // would add it to every window title, and the caption is the status.
    QApplication::setApplicationName("Velmora");
    // The window hides and closes on its own terms; only unload ends us.
    QApplication::setQuitOnLastWindowClosed(false);

    ClockSeededRandom random;
    PageCycle cycle(readCommandLine(argumentText, std::cerr));

    chromium::ChromiumAutomation automation;
    // Whatever ends the program, no browser started here outlives it.
    qt::QtToolkit toolkit([&automation] { automation.shutdown(); });
    x11::X11UserInput input;
    qt::TrayIcons icons;
    qt::QtMonitorWindow window(toolkit, icons);
    qt::QtNotifyIcons notifyIcons(
        icons,
        [&window](std::uint32_t, int mouseMessage) { window.deliverMouseMessage(mouseMessage); },
        &window);
    posix::HomeFavoritesFolder specialFolders;
    posix::PosixFileSystem files;
    posix::SysInfoRegistry registry;

    FavoritesCollector collector(specialFolders, files, std::cerr);
    FavoritesList favorites;
    PointerSweep pointer(input, window);
    ExplorerControl explorer(automation, toolkit, pointer, SupportPageAddress);
    TrayIcon tray(notifyIcons, window, toolkit);
    const auto showAbout = [&] {
        qt::showAboutModal(window.icon(), toolkit, registry,
                           [&icons](IconHandle icon) { return icons.icon(icon); });
    };
    MonitorForm form(window, toolkit, input, cycle, collector, random, favorites, explorer, tray,
                     pointer, showAbout);
    window.setEvents(&form);

    // A stop request closes the window like Exit, so the unload sequence
    // quits a browser started here and takes the tray icon down.
    posix::TerminationSignals stopRequests([&window] { window.unload(); });

    window.show();
    return QApplication::exec();
}
