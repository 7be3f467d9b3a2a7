#include "platform/win32/win32_chromium_automation.h"

namespace velmora::win32 {

namespace {

constexpr std::uint16_t kConventionalPort = 9222;
// Connection refused comes at once; this bounds a port that hangs.
constexpr auto kRunningBrowserTimeout = std::chrono::seconds(3);
// Starting a browser on a loaded machine can take a while.
constexpr auto kStartTimeout = std::chrono::seconds(30);
// A started browser's profile is thrown away: at the program's end a close
// on its own is worth a moment, not more.
constexpr auto kExitGrace = std::chrono::milliseconds(250);
// The helpers of a browser that ended may hold its folder a while longer.
constexpr auto kTidyGrace = std::chrono::seconds(5);

}  // namespace

Win32ChromiumAutomation::~Win32ChromiumAutomation() {
    shutdown();
}

std::string Win32ChromiumAutomation::browserMarker() const {
    return cdp::kProductMarker;
}

std::vector<std::shared_ptr<Browser>> Win32ChromiumAutomation::shellWindows() {
    forgetEndedBrowsers();
    std::vector<std::shared_ptr<Browser>> windows;
    auto attached = attached_.lock();
    if (!attached || attached->isGone()) {
        attached = connectRunningBrowser(kConventionalPort, kRunningBrowserTimeout);
        attached_ = attached;
    }
    if (attached) {
        windows = attached->windows();
    }
    for (const auto& started : started_) {
        if (!started->browser()->isGone()) {
            const auto more = started->browser()->windows();
            windows.insert(windows.end(), more.begin(), more.end());
        }
    }
    return windows;
}

std::shared_ptr<Browser> Win32ChromiumAutomation::createBrowser() {
    forgetEndedBrowsers();
    started_.push_back(StartedBrowser::start(kStartTimeout));
    return started_.back()->firstWindow();
}

void Win32ChromiumAutomation::shutdown() {
    for (const auto& started : started_) {
        started->end(kExitGrace);
    }
    started_.clear();
}

std::vector<std::uint32_t> Win32ChromiumAutomation::startedProcesses() const {
    std::vector<std::uint32_t> running;
    for (const auto& started : started_) {
        // A browser with no process id has no windows to find by one.
        if (!started->hasEnded() && started->processId() != 0) {
            running.push_back(started->processId());
        }
    }
    return running;
}

void Win32ChromiumAutomation::forgetEndedBrowsers() {
    std::erase_if(started_, [](const auto& started) {
        if (!started->hasEnded()) {
            return false;
        }
        started->end(kTidyGrace);
        return true;
    });
}

}  // namespace velmora::win32
