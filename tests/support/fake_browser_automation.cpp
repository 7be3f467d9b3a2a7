/*
 * Plays browser windows in memory, so that a test can script their answers, failures and events.
 * Most operations pass through FakeBrowser::call(), which logs, runs the test's hook and then
 * throws if told to; only after that does the operation change its state. FakeBrowserAutomation
 * hands out the windows as shared pointers and keeps its own, so the test can inspect them later.
 * Both classes write to the log they were given, which shows the order across windows.
 */
#include "support/fake_browser_automation.h"

#include <utility>

#include "platform/failure.h"

namespace velmora::fake {

FakeBrowser::FakeBrowser(CallLog& log, std::string name) : name(std::move(name)), log_(log) {}

void FakeBrowser::call(const std::string& operation, const std::string& detail) {
    log_.add(name + " " + operation + (detail.empty() ? "" : " " + detail));
    if (during) {
        during(operation);
    }
    // Checked after the hook, so `during` can still make the running operation fail. A failing
    // call is logged but leaves the state set by its caller untouched.
    if (failing.count(operation) > 0) {
        throw Failure(kAutomationError, "Automation error");
    }
}

void FakeBrowser::show(const std::string& address) {
    call("show", address);
    addresses.push_back(address);
}

void FakeBrowser::showStartPage() {
    call("showStartPage");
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

void FakeBrowser::suppressDialogs() {
    call("suppressDialogs");
    dialogsSuppressed = true;
}

void FakeBrowser::quit() {
    call("quit");
    // Set before the event is raised, so a handler that asks for runningBrowser() no longer gets
    // this window.
    hasQuit = true;
    if (quitRaisesOnQuit && events_ != nullptr) {
        events_->onQuit();
    }
}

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

void FakeBrowser::prepare(const std::string& address) {
    call("prepare", address);
    prepared = address;
}

PreparedSwitch FakeBrowser::showPrepared(const std::string& address) {
    call("showPrepared", address);
    // The prepared page is used up whatever the outcome. After prepare("a"), showPrepared("b")
    // returns an empty result, and so does a following showPrepared("a").
    const std::string wanted = std::exchange(prepared, {});
    if (wanted != address) {
        return {};
    }
    if (!preparedTrouble.empty()) {
        return {false, preparedTrouble};
    }
    addresses.push_back(address);
    return {true, {}};
}

void FakeBrowser::dropPrepared() {
    if (!prepared.empty()) {
        log_.add(name + " dropPrepared");
        prepared.clear();
    }
}

std::shared_ptr<FakeBrowser> FakeBrowserAutomation::openWindow(const std::string& name) {
    auto window = std::make_shared<FakeBrowser>(log_, name);
    window->visibleValue = true;
    windows.push_back(window);
    return window;
}

std::shared_ptr<Browser> FakeBrowserAutomation::runningBrowser() {
    log_.add("runningBrowser");
    if (during) {
        during("runningBrowser");
    }
    if (failRunningBrowser) {
        throw Failure(kAutomationError, "Automation error");
    }
    // Windows that have quit stay in the list and are skipped, so the oldest one still open
    // answers.
    for (const auto& window : windows) {
        if (!window->hasQuit) {
            return window;
        }
    }
    return nullptr;
}

std::shared_ptr<Browser> FakeBrowserAutomation::createBrowser() {
    log_.add("createBrowser");
    if (during) {
        during("createBrowser");
    }
    if (failCreate) {
        throw Failure(kAutomationError, "Automation error");
    }
    // The name is made before the browser joins `created` and the process id after, so the first
    // gets "new1" and 1001.
    auto browser = std::make_shared<FakeBrowser>(log_, "new" + std::to_string(created.size() + 1));
    created.push_back(browser);
    browser->processIdValue = 1000 + static_cast<std::int64_t>(created.size());
    windows.push_back(browser);
    return browser;
}

}  // namespace velmora::fake
