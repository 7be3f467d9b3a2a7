#include "platform/cdp/browser_driver.h"

#include <algorithm>

#include "platform/cdp/browser_switches.h"
#include "platform/failure.h"

namespace velmora::cdp {

// A browser started here. The process is declared after the browser so
// that it goes first: a launched browser may still reach its line.
struct BrowserDriver::Started {
    std::shared_ptr<RemoteBrowser> browser;
    std::shared_ptr<Browser> firstWindow;
    std::unique_ptr<LaunchedBrowser> process;
    bool launching = true;

    // A process the system gives no handle on has ended once its line has.
    bool hasEnded() const {
        return process &&
               (process->hasEnded() || (process->processId() == 0 && browser && browser->isGone()));
    }
    // The process runs on, but its line is gone: it missed an answer
    // deadline, or hung up without ending.
    bool isLost() const { return browser && browser->isGone() && process && !hasEnded(); }
};

BrowserDriver::BrowserDriver(std::shared_ptr<BrowserLauncher> launcher,
                             std::unique_ptr<ListenerOwnerCheck> owners)
    : launcher_(std::move(launcher)), owners_(std::move(owners)) {
    launcher_->removeAbandonedProfiles();
}

BrowserDriver::~BrowserDriver() {
    shutdown();
}

std::shared_ptr<Browser> BrowserDriver::runningBrowser() {
    const auto windows = openWindows();
    return windows.empty() ? nullptr : windows.front();
}

std::vector<std::shared_ptr<Browser>> BrowserDriver::openWindows() {
    forgetEndedBrowsers();
    std::vector<std::shared_ptr<Browser>> windows;
    auto attached = attached_.lock();
    if (!attached || attached->isGone()) {
        attached = attachRunning();
        attached_ = attached;
    }
    if (attached) {
        windows = attached->windows();
    }
    for (const auto& started : started_) {
        if (started->browser && !started->browser->isGone()) {
            const auto more = started->browser->windows();
            windows.insert(windows.end(), more.begin(), more.end());
        }
    }
    return windows;
}

std::shared_ptr<RemoteBrowser> BrowserDriver::attachRunning() {
    // The favorites' addresses go only to a browser of our own user.
    if (!owners_->listenerIsOurs(kConventionalPort)) {
        return nullptr;
    }
    auto line = launcher_->connect(kConventionalPort, kRunningBrowserTimeout);
    if (!line) {
        return nullptr;
    }
    try {
        return follow(std::move(line), kAnswerTimeout);
    } catch (const Failure&) {
        return nullptr;
    }
}

std::shared_ptr<RemoteBrowser> BrowserDriver::follow(std::unique_ptr<Transport> line,
                                                     std::chrono::milliseconds answerTimeout) {
    auto browser = RemoteBrowser::create(Connection::create(std::move(line), answerTimeout));
    browser->start();
    return browser;
}

std::shared_ptr<Browser> BrowserDriver::createBrowser() {
    forgetEndedBrowsers();
    // Owned before it starts, so that whatever ends the program meanwhile
    // (a stop request handled while it starts) ends it too.
    started_.push_back(std::make_unique<Started>());
    Started* started = started_.back().get();
    try {
        launch(*started);
    } catch (const Failure&) {
        std::erase_if(started_, [&](const auto& browser) { return browser.get() == started; });
        throw;
    }
    return started->firstWindow;
}

void BrowserDriver::launch(Started& started) {
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{started.launching};
    started.process = launcher_->launch(browserSwitches(), kStartTimeout);
    auto line = started.process->openLine(kStartTimeout);
    started.browser = follow(std::move(line), kStartTimeout);
    const std::weak_ptr<RemoteBrowser> browser = started.browser;
    started.process->onEnded([browser] {
        if (const auto ended = browser.lock()) {
            ended->goneAway();
        }
    });
    started.firstWindow = started.browser->firstWindow(kStartTimeout);
    started.browser->setAnswerTimeout(kAnswerTimeout);
}

void BrowserDriver::end(Started& started) {
    // With no handle on its process, its line is all there is to see, and
    // its helpers may still hold the profile once the line has gone.
    const bool unwatched = started.process->processId() == 0;
    if (started.browser && !started.browser->isGone()) {
        started.browser->requestClose();
        if (unwatched) {
            started.browser->awaitGone(kUnwatchedGrace);
        }
    }
    started.process->end(unwatched ? kUnwatchedGrace : kCloseGrace);
}

void BrowserDriver::shutdown() {
    // Only ended, not destroyed: a browser may be starting further up the
    // stack when a stop request ends the program.
    for (const auto& started : started_) {
        if (started->process) {
            end(*started);
        }
    }
}

std::vector<BrowserDriver::StartedBrowserInfo> BrowserDriver::startedBrowsers() const {
    std::vector<StartedBrowserInfo> running;
    for (const auto& started : started_) {
        if (started->process && !started->hasEnded()) {
            running.push_back({started->process->processId(), started->process->profileFolder()});
        }
    }
    return running;
}

void BrowserDriver::forgetEndedBrowsers() {
    for (const auto& started : started_) {
        // A started browser that missed its answer deadline has been
        // dropped; its window must not stay on the wall.
        if (started->isLost()) {
            started->process->kill();
        }
    }
    std::erase_if(started_, [](const auto& started) {
        return !started->launching && started->hasEnded() && started->process->tidyUp();
    });
}

}  // namespace velmora::cdp
