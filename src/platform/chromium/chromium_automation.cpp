#include "platform/chromium/chromium_automation.h"

#include "platform/failure.h"

namespace velmora::chromium {

namespace {

// Connection refused comes at once; this bounds a port that hangs.
constexpr auto kRunningBrowserTimeout = std::chrono::seconds(3);
// Starting a browser on a loaded machine can take a while.
constexpr auto kStartTimeout = std::chrono::seconds(30);

}  // namespace

ChromiumAutomation::ChromiumAutomation(QObject* parent) : QObject(parent) {
    StartedBrowser::removeAbandonedProfiles();
}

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
        if (started->browser() && !started->browser()->isGone()) {
            const auto more = started->browser()->windows();
            windows.insert(windows.end(), more.begin(), more.end());
        }
    }
    return windows;
}

std::shared_ptr<Browser> ChromiumAutomation::createBrowser() {
    forgetEndedBrowsers();
    // Owned before it starts, so that whatever ends the program meanwhile
    // (a stop request handled while it starts) ends it too.
    started_.push_back(StartedBrowser::create());
    StartedBrowser* started = started_.back().get();
    try {
        started->launch(kStartTimeout);
    } catch (const Failure&) {
        std::erase_if(started_, [&](const auto& browser) { return browser.get() == started; });
        throw;
    }
    return started->firstWindow();
}

void ChromiumAutomation::shutdown() {
    // Only ended, not destroyed: a browser may be starting further up the
    // stack when a stop request ends the program.
    for (const auto& started : started_) {
        started->end(StartedBrowser::kCloseGrace);
    }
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
    for (const auto& started : started_) {
        // A browser that missed its answer deadline has been dropped; its
        // window must not stay on the wall.
        if (started->isLost()) {
            started->abandon();
        }
    }
    std::erase_if(started_, [](const auto& started) {
        return !started->isLaunching() && started->hasEnded() && started->tidyUp();
    });
}

}  // namespace velmora::chromium
