/*
 * Supplies a platform with no screen, files or browser: its services do nothing, report that
 * nothing was found, or throw a Failure where a program or browser would have to start.
 * makeNullPlatform() passes the message stream to NullPlatform, which owns the services as members
 * and gives the stream to the dialogs. The window and the tray icon remember a little state, so
 * repeated calls get consistent answers. With no event loop behind them, window events run inside
 * the very call that causes them.
 */
#include "platform/null/null_platform.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cdp/browser_driver.h"
#include "platform/failure.h"

namespace velmora::null_platform {

namespace {

class NullProgressBar : public ProgressBar {
public:
    void setMax(float) override {}
    void setValue(float) override {}
};

// One picture, handle 0, stands for every frame.
class NullImageList : public ImageList {
public:
    int count() const override { return 1; }
    IconHandle picture(int) const override { return 0; }
};

// Keeps just enough state to tell its receiver about the first show, changes between minimized and
// normal, and closing. The events pointer is not owned and must stay valid while calls can still
// reach it.
class NullMonitorWindow : public MonitorWindow {
public:
    void setEvents(MonitorWindowEvents* events) override { events_ = events; }
    void show() override {
        if (opened_) {
            return;
        }
        // Set before the event goes out, so a show() made from within onOpened returns at once
        // instead of telling it again. It is set even without a receiver, and one that is attached
        // later hears no onOpened.
        opened_ = true;
        if (events_ != nullptr) {
            events_->onOpened();
        }
    }
    void refresh() override {}
    void hide() override {}
    WindowState windowState() const override { return state_; }
    void setWindowState(WindowState state) override {
        if (state == state_) {
            return;
        }
        // Stored before the receiver is told, so a handler that reads windowState() sees the new
        // state, and one that sets the same state again stops at the test above.
        state_ = state;
        if (events_ == nullptr) {
            return;
        }
        if (state == WindowState::Minimized) {
            events_->onMinimized();
        } else {
            events_->onRestored();
        }
    }
    void bringToFront() override {}
    void setCaption(const std::string&) override {}
    PixelSize outerSize() const override { return {}; }
    // The defaults of ScreenDensity apply, 96 by 96, so scaling by it behaves as on an unscaled
    // screen; outerSize() in contrast gives 0 by 0.
    ScreenDensity screenDensity() const override { return {}; }
    // The same handle the image list gives for every index, whatever setIcon() was passed.
    IconHandle icon() const override { return 0; }
    void setIcon(IconHandle) override {}
    ProgressBar& progressBar() override { return progressBar_; }
    ImageList& iconList() override { return iconList_; }
    // No timer runs, so onTimer is never called from here.
    void setTimerEnabled(bool) override {}
    void setMenuCaption(MenuEntry, const std::string&) override {}
    void popupMenu() override {}
    // No closed state is kept: every call tells onClosed, and hiding or minimizing beforehand
    // makes no difference.
    void unload() override {
        if (events_ != nullptr) {
            events_->onClosed();
        }
    }

private:
    MonitorWindowEvents* events_ = nullptr;
    NullProgressBar progressBar_;
    NullImageList iconList_;
    WindowState state_ = WindowState::Normal;
    bool opened_ = false;
};

class NullDialogs : public Dialogs {
public:
    explicit NullDialogs(std::ostream& messages) : messages_(messages) {}

    void messageBox(const std::string& text, const std::string& title) override {
        // Title "A" with text "B" gives "velmora: A: B"; an empty title drops its colon too and
        // gives "velmora: B". It returns without waiting for anyone.
        messages_ << "velmora: " << (title.empty() ? "" : title + ": ") << text << '\n';
    }
    void showAboutModal(AboutWindowEvents&) override {}
    void setMousePointer(MousePointer) override {}

private:
    // A reference, not a copy: the stream must outlive the platform that holds these dialogs.
    std::ostream& messages_;
};

class NullProcesses : public Processes {
public:
    // Fails for every command, so callers take the same path as for a program that is not there.
    void startProgram(const std::string&) override {
        throw Failure(FailureKind::FileNotFound, "File not found");
    }
    // std::exit runs static destructors and atexit handlers but does not unwind the stack, so a
    // platform held in a local variable is not destroyed.
    [[noreturn]] void endProgram() override { std::exit(EXIT_SUCCESS); }
};

class NullTrayIcon : public TrayIcon {
public:
    void setEvents(TrayIconEvents*) override {}
    // True only when the icon was not shown yet: show, show, hide, hide gives true, false, true,
    // false. update() succeeds only between a show and the next hide.
    bool show(IconHandle, const std::string&) override { return !std::exchange(shown_, true); }
    bool update(IconHandle, const std::string&) override { return shown_; }
    bool hide() override { return std::exchange(shown_, false); }

private:
    bool shown_ = false;
};

class NullFavoritesFolder : public FavoritesFolder {
public:
    std::string favoritesPath() override { return {}; }
};

class NullFileSystem : public FileSystem {
public:
    FolderListing listFolder(const std::string&) override { return nothing(); }
    FolderListing listSubfolder(const FolderEntry&) override { return nothing(); }
    // A null reader stands for a file that cannot be opened, so the result must be tested before
    // use.
    std::unique_ptr<LineReader> openForReading(const FileEntry&) override { return nullptr; }

private:
    // The reason in whyNot sets this listing apart from that of a folder which is merely empty.
    static FolderListing nothing() {
        FolderListing listing;
        listing.whyNot = "this platform has no files";
        return listing;
    }
};

class NullUserInput : public UserInput {
public:
    std::optional<ScreenPoint> pointerPlace() override { return std::nullopt; }
    void movePointer(std::int32_t, std::int32_t) override {}
    void flush() override {}
    bool bringWindowToFront(std::uint32_t) override { return false; }
};

class NullSysInfoViewer : public SysInfoViewer {
public:
    std::optional<std::string> program() override { return std::nullopt; }
};

// The driver's two per-system seams, with no browser behind them.
class NullLauncher : public cdp::BrowserLauncher {
public:
    void removeAbandonedProfiles() override {}
    std::unique_ptr<cdp::LaunchedBrowser> launch(const std::vector<std::string>&,
                                                 std::chrono::milliseconds) override {
        // Starting a browser throws, while connect() below reports its failure with a null
        // transport.
        throw Failure(FailureKind::CannotCreateBrowser, "This platform has no browser to start");
    }
    std::unique_ptr<cdp::Transport> connect(std::uint16_t, std::chrono::milliseconds) override {
        return nullptr;
    }
};

class NullListenerOwnerCheck : public cdp::ListenerOwnerCheck {
public:
    // No port counts as belonging to a browser of ours.
    bool listenerIsOurs(std::uint16_t) override { return false; }
};

class NullScreenAwake : public ScreenAwake {
public:
    void keepAwake() override {}
    void allowSleep() override {}
};

class NullServiceSupervisor : public ServiceSupervisor {
public:
    void ready() override {}
};

class NullSessionInstance : public SessionInstance {
public:
    // Succeeds every time and holds nothing, so several of these platforms can exist side by side.
    bool claim() override { return true; }
    void setEvents(RemoteEvents*) override {}
    void onRotationChanged() override {}
};

class NullPlatform : public Platform {
public:
    explicit NullPlatform(std::ostream& messages) : dialogs_(messages) {}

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

    // Nothing would ever arrive.
    int run() override { return 0; }

private:
    NullMonitorWindow window_;
    NullDialogs dialogs_;
    NullProcesses processes_;
    NullTrayIcon trayIcon_;
    NullFavoritesFolder favoritesFolder_;
    NullFileSystem files_;
    NullUserInput input_;
    NullSysInfoViewer sysInfoViewer_;
    // The driver itself is the real one; only its launcher and its owner check are the null
    // versions above.
    cdp::BrowserDriver automation_{std::make_shared<NullLauncher>(),
                                   std::make_unique<NullListenerOwnerCheck>()};
    NullScreenAwake screenAwake_;
    NullServiceSupervisor supervisor_;
    NullSessionInstance sessionInstance_;
};

}  // namespace

std::unique_ptr<Platform> makeNullPlatform(std::ostream& messages) {
    return std::make_unique<NullPlatform>(messages);
}

}  // namespace velmora::null_platform
