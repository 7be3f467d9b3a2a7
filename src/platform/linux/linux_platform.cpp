// The Linux platform: makePlatform() over the Qt, POSIX, Chromium, D-Bus and
// systemd backends and the X11 and Wayland backends that this build has. It
// owns the Qt application object, named before any window exists and kept
// alive after its last window closes, and holds none of the core's logic.
//
// Implements:
//   [x] the monitor window, its progress bar, timer and tray menu: Qt 6
//       Widgets; raised by the display server's backend
//   [x] message boxes, the About dialog and the busy pointer: Qt 6 Widgets
//   [x] starting a program: QProcess; the end of this one ends a browser
//       started here, with its profile folder, first
//   [x] the tray icon: QSystemTrayIcon; its menu handed to a StatusNotifier
//       host
//   [x] the tray icon shown again when the notification area comes back:
//       Qt docks it again on a new XEmbed tray and registers it again with
//       a restarted StatusNotifier watcher
//   [x] the Favorites folder, folder listings and shortcut files: POSIX,
//       $HOME/Favorites
//   [x] the system-information viewer: hardinfo or kinfocenter on the PATH
//   [x] pointer moves and raising windows: through the compositor in a
//       Wayland session (also for the program on Xwayland; on GNOME through
//       Mutter and Velmora's GNOME Shell extension on the session bus), with
//       one line on stderr for each step the desktop does not let us do; on
//       X11 otherwise; in a session whose backend this build lacks, one line
//       on stderr and no pointer sweep or raising
//   [x] the driven browser over the DevTools protocol: Chromium-family
//       browsers from the PATH, /proc's listener owners
//   [x] the screen kept awake while the cycle runs: the first way the
//       session offers (the portal, org.freedesktop.ScreenSaver,
//       org.gnome.SessionManager, in a Wayland session the compositor's
//       idle inhibitor, on X11 the X server's screen saver)
//   [x] the service manager told of readiness and life: systemd's
//       notification socket, a sign of life from the event loop at a third
//       of its watchdog's time
//   [x] the session's one Velmora: on the session bus (with the MPRIS
//       player), else in the runtime folder
//   [x] a stop request from outside as a close of the window: SIGTERM and
//       SIGINT
//   [x] the event loop: QApplication::exec()
// Without any display it makes no platform, with one line on stderr.

#include <QApplication>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string>

#include "about/app_info.h"
#include "platform/chromium/chromium_automation.h"
#include "platform/dbus/gnome_user_input.h"
#include "platform/dbus/session_bus_screen_awake.h"
#include "platform/dbus/status_notifier_host.h"
#include "platform/linux/inert_user_input.h"
#include "platform/linux/linux_session_instance.h"
#include "platform/linux_support/display_session.h"
#include "platform/platform.h"
#include "platform/posix/home_favorites_folder.h"
#include "platform/posix/path_sys_info_viewer.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/termination_signals.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_monitor_window.h"
#include "platform/qt/qt_processes.h"
#include "platform/qt/qt_tray_icon.h"
#include "platform/qt/tray_frames.h"
#include "platform/support/screen_awake_chain.h"
#include "platform/systemd/systemd_supervisor.h"
#if VELMORA_WITH_WAYLAND
#include "platform/wayland/wayland_screen_awake.h"
#include "platform/wayland/wayland_user_input.h"
#endif
#if VELMORA_WITH_X11
#include "platform/x11/x11_screen_awake.h"
#include "platform/x11/x11_user_input.h"
#endif

namespace velmora {

namespace {

// The window of the browser that a Wayland compositor lists under this app
// id; the program name of the Chromium that velmora starts.
[[maybe_unused]] constexpr const char* kBrowserAppId = "chromium";

// For a session whose backend was left out of this build: the cycle runs,
// the pointer and the browser's window stay where they are.
[[maybe_unused]] std::unique_ptr<UserInput> inertUserInput(const char* sessionName) {
    std::cerr << "velmora: built without " << sessionName
              << " support: the pointer is not swept and the browser not raised in this session\n";
    return std::make_unique<linux_platform::InertUserInput>();
}

// One line for each step this session cannot do, said once at start, so
// that a wall whose pointer never moves tells why.
[[maybe_unused]] void sayWhatIsMissing(const std::string& pointer, const std::string& raise) {
    for (const std::string& missing : {pointer, raise}) {
        if (!missing.empty()) {
            std::cerr << "velmora: " << missing << '\n';
        }
    }
}

// On Wayland only the compositor moves the real pointer and raises
// windows, also for a program on Xwayland: X11 calls there would reach
// Xwayland's windows only.
std::unique_ptr<UserInput> userInputFor(linux_support::DisplaySession session) {
    if (session == linux_support::DisplaySession::Wayland) {
#if VELMORA_WITH_WAYLAND
        auto input = std::make_unique<wayland::WaylandUserInput>(kBrowserAppId);
        // GNOME offers no Wayland protocol for either step, but its own
        // services on the session bus.
        if (!input->movesPointer() && !input->activatesWindows() &&
            dbus::GnomeUserInput::offeredHere()) {
            auto gnome = std::make_unique<dbus::GnomeUserInput>();
            sayWhatIsMissing(gnome->missingPointer(), gnome->missingRaise());
            return gnome;
        }
        sayWhatIsMissing(input->missingPointer(), input->missingRaise());
        return input;
#else
        return inertUserInput("Wayland");
#endif
    }
#if VELMORA_WITH_X11
    return std::make_unique<x11::X11UserInput>();
#else
    return inertUserInput("X11");
#endif
}

// The desktop's own inhibitors come first: they also hold a screen locker
// or power manager that watches input itself, which the X server's screen
// saver does not reach. A wlroots compositor's idle timer (swayidle and
// the like) has no session-bus service and is held through the compositor.
std::unique_ptr<ScreenAwake> screenAwakeFor(linux_support::DisplaySession session) {
    std::vector<std::unique_ptr<ScreenAwakeWay>> ways = dbus::sessionBusScreenAwakeWays();
#if VELMORA_WITH_WAYLAND
    if (session == linux_support::DisplaySession::Wayland) {
        ways.push_back(std::make_unique<wayland::WaylandScreenAwake>());
    }
#endif
#if VELMORA_WITH_X11
    if (session == linux_support::DisplaySession::X11) {
        ways.push_back(std::make_unique<x11::X11ScreenAwake>());
    }
#else
    (void)session;
#endif
    return std::make_unique<ScreenAwakeChain>(std::move(ways), std::cerr);
}

// The application object, set up before the first window is made.
class VelmoraApplication : public QApplication {
public:
    VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
        // The display name follows the application name. Set on its own, Qt
        // would add it to every window title, and the caption is the status.
        setApplicationName(app_info::kTitle);
        // The window hides and closes on its own terms; only unload ends us.
        setQuitOnLastWindowClosed(false);
    }
};

class LinuxPlatform : public Platform {
public:
    LinuxPlatform(int& argc, char** argv, linux_support::DisplaySession session)
        : application_(argc, argv),
          input_(userInputFor(session)),
          screenAwake_(screenAwakeFor(session)) {
        // The timer fires in every event loop of this thread, a message
        // box's included, and stops with a frozen one: then the service
        // manager ends the program and starts it again.
        if (const auto interval = supervisor_.keepAliveInterval()) {
            keepAlive_.setTimerType(Qt::CoarseTimer);
            keepAlive_.callOnTimeout([this] { supervisor_.keepAlive(); });
            keepAlive_.start(*interval);
        }
    }

    MonitorWindow& monitorWindow() override { return window_; }
    Dialogs& dialogs() override { return dialogs_; }
    Processes& processes() override { return processes_; }
    TrayIcon& trayIcon() override { return trayIcon_; }
    FavoritesFolder& favoritesFolder() override { return favoritesFolder_; }
    FileSystem& fileSystem() override { return files_; }
    UserInput& userInput() override { return *input_; }
    SysInfoViewer& sysInfoViewer() override { return sysInfoViewer_; }
    BrowserAutomation& browserAutomation() override { return automation_; }
    ScreenAwake& screenAwake() override { return *screenAwake_; }
    ServiceSupervisor& serviceSupervisor() override { return supervisor_; }
    SessionInstance& sessionInstance() override { return sessionInstance_; }

    int run() override { return QApplication::exec(); }

private:
    VelmoraApplication application_;
    chromium::ChromiumAutomation automation_;
    qt::QtProcesses processes_{&automation_};
    std::unique_ptr<UserInput> input_;
    qt::TrayFrames frames_;
    qt::QtDialogs dialogs_{app_info::kTitle,
                           [this](IconHandle icon) { return frames_.icon(icon); }};
    // The display server's backend raises the window, as it does the browser's.
    qt::QtMonitorWindow window_{frames_, [this](WId window) {
                                    input_->bringWindowToFront(static_cast<std::uint32_t>(window));
                                }};
    qt::QtTrayIcon trayIcon_{frames_, &window_.trayMenu(), dbus::statusNotifierHostPresent};
    posix::HomeFavoritesFolder favoritesFolder_;
    posix::PosixFileSystem files_;
    posix::PathSysInfoViewer sysInfoViewer_;
    linux_platform::LinuxSessionInstance sessionInstance_;
    // A stop request closes the window like Exit, so the unload sequence
    // quits a browser started here and takes the tray icon down.
    posix::TerminationSignals stopRequests_{[this] { window_.unload(); }};
    std::unique_ptr<ScreenAwake> screenAwake_;
    systemd::SystemdSupervisor supervisor_;
    QTimer keepAlive_;
};

}  // namespace

std::unique_ptr<Platform> makePlatform(int& argc, char** argv) {
    // Without a display every window, the tray and a started browser would
    // fail one by one; say why once instead.
    const linux_support::DisplaySession session = linux_support::currentDisplaySession();
    if (session == linux_support::DisplaySession::None) {
        std::cerr << linux_support::kNoDisplayMessage << '\n';
        return nullptr;
    }
    return std::make_unique<LinuxPlatform>(argc, argv, session);
}

}  // namespace velmora
