/*
 * Plays the browsers and the shell's window list in memory. Most operations of a browser go
 * through call(), which logs, lets the test's hook run and then throws if the test asked for a
 * failure; only after that does the operation change the browser's state. The automation keeps
 * every window it handed out and filters out those that have quit when it is asked for the list,
 * so tests can still inspect a closed browser.
 */
#include "support/fake_browser_automation.h"

#include "platform/failure.h"

namespace velmora::fake {

FakeBrowser::FakeBrowser(CallLog& log, std::string name, std::string fullName)
    : name(std::move(name)), fullNameText(std::move(fullName)), log_(log) {}

// A failing call is still logged and still delivers its events first. The failure is looked up
// after the hook, so `during` can make the very call it runs in fail. Callers store their values
// after this returns: a navigate that fails adds no address.
void FakeBrowser::call(const std::string& operation, const std::string& detail) {
    log_.add(name + " " + operation + (detail.empty() ? "" : " " + detail));
    if (during) {
        during(operation);
    }
    if (failing.count(operation) > 0) {
        throw Failure(kAutomationError, "Automation error");
    }
}

std::string FakeBrowser::fullName() {
    call("fullName");
    return fullNameText;
}

void FakeBrowser::navigate(const std::string& address) {
    call("navigate", address);
    addresses.push_back(address);
}

void FakeBrowser::goHome() {
    call("goHome");
    addresses.push_back("home");
}

bool FakeBrowser::visible() {
    call("visible");
    return visibleValue;
}

void FakeBrowser::setVisible(bool visible) {
    call("setVisible", visible ? "true" : "false");
    visibleValue = visible;
}

void FakeBrowser::setSilent(bool silent) {
    call("setSilent", silent ? "true" : "false");
    silentValue = silent;
}

void FakeBrowser::quit() {
    call("quit");
    // Set before the event, so a subscriber that lists the shell's windows from onQuit no longer
    // finds this one.
    hasQuit = true;
    if (quitRaisesOnQuit && events_ != nullptr) {
        events_->onQuit();
    }
}

// Unlike quit(), this is not logged, cannot fail and raises onQuit whatever quitRaisesOnQuit says.
void FakeBrowser::close() {
    hasQuit = true;
    if (events_ != nullptr) {
        events_->onQuit();
    }
}

std::int64_t FakeBrowser::processId() {
    // Not logged: activation asks for it on every switch.
    if (failing.count("processId") > 0) {
        throw Failure(kAutomationError, "Automation error");
    }
    return processIdValue;
}

FakeBrowser::NewWindowAnswer FakeBrowser::raiseNewWindow2() {
    std::shared_ptr<Browser> newWindow;
    // Starts as true, so a subscriber has to clear it to let the window open; without a subscriber
    // the answer is true and untouched.
    bool cancel = true;
    if (events_ != nullptr) {
        events_->onNewWindow(newWindow, cancel);
    }
    return {cancel, newWindow == nullptr};
}

std::shared_ptr<FakeBrowser> FakeBrowserAutomation::openWindow(const std::string& name,
                                                               const std::string& fullName) {
    auto window = std::make_shared<FakeBrowser>(log_, name, fullName);
    window->visibleValue = true;
    windows.push_back(window);
    return window;
}

std::vector<std::shared_ptr<Browser>> FakeBrowserAutomation::shellWindows() {
    log_.add("shellWindows");
    if (during) {
        during("shellWindows");
    }
    if (failShellWindows) {
        throw Failure(kAutomationError, "Automation error");
    }
    std::vector<std::shared_ptr<Browser>> open;
    for (const auto& window : windows) {
        if (!window->hasQuit) {
            open.push_back(window);
        }
    }
    return open;
}

std::shared_ptr<Browser> FakeBrowserAutomation::createBrowser() {
    log_.add("createBrowser");
    if (during) {
        during("createBrowser");
    }
    if (failCreate) {
        throw Failure(kAutomationError, "Automation error");
    }
    // The name counts before the browser is added and the process id after, so the first one is
    // "new1" with 1001.
    auto browser = std::make_shared<FakeBrowser>(log_, "new" + std::to_string(created.size() + 1),
                                                 kBrowserProgram);
    created.push_back(browser);
    browser->processIdValue = 1000 + static_cast<std::int64_t>(created.size());
    windows.push_back(browser);
    return browser;
}

}  // namespace velmora::fake
