#include "platform/chromium/chromium_automation.h"

namespace velmora::chromium {

namespace {

// Connection refused comes at once; this bounds a port that hangs.
constexpr auto kRunningBrowserTimeout = std::chrono::seconds(3);
// Starting a browser on a loaded machine can take a while.
constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kShutdownGrace = std::chrono::seconds(5);

}  // namespace

ChromiumAutomation::ChromiumAutomation(QObject* parent) : QObject(parent) {}

ChromiumAutomation::~ChromiumAutomation() {
    shutdown();
}

std::string ChromiumAutomation::browserMarker() const {
    return cdp::kProductMarker;
}

std::vector<std::shared_ptr<Browser>> ChromiumAutomation::shellWindows() {
    forgetEndedBrowsers();
    std::vector<std::shared_ptr<Browser>> windows;
    auto attached = attached_.lock();
    if (!attached || attached->isGone()) {
        attached = runningBrowser_.connect(kRunningBrowserTimeout);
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

std::shared_ptr<Browser> ChromiumAutomation::createBrowser() {
    forgetEndedBrowsers();
    started_.push_back(StartedBrowser::start(kStartTimeout));
    return started_.back()->firstWindow();
}

void ChromiumAutomation::shutdown() {
    for (const auto& started : started_) {
        started->end(kShutdownGrace);
    }
    started_.clear();
}

std::vector<ChromiumAutomation::StartedBrowserInfo> ChromiumAutomation::startedBrowsers() const {
    std::vector<StartedBrowserInfo> running;
    for (const auto& started : started_) {
        if (!started->hasEnded()) {
            running.push_back({started->processId(), started->profileFolder()});
        }
    }
    return running;
}

void ChromiumAutomation::forgetEndedBrowsers() {
    std::erase_if(started_,
                  [](const auto& started) { return started->hasEnded() && started->tidyUp(); });
}

}  // namespace velmora::chromium
