#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/browser_automation.h"
#include "support/call_log.h"

namespace velmora::fake {

// One window of the fake world. It logs each call as "<name> <operation>",
// keeps what it was told, throws Failure for the operations named in
// `failing` ("show", "showStartPage", "visible", "setVisible",
// "suppressDialogs", "quit", "processId", "prepare", "showPrepared"), and
// raises its events on request. A page prepared is shown when asked for,
// unless `preparedTrouble` says why it could not be made; dropPrepared is
// logged only when a page was prepared.
class FakeBrowser : public Browser {
public:
    FakeBrowser(CallLog& log, std::string name);

    const std::string name;
    bool visibleValue = false;
    bool dialogsSuppressed = false;
    // The addresses shown, by navigation or prepared ("home": the start page).
    std::vector<std::string> addresses;
    // The address prepared out of sight; empty when none is.
    std::string prepared;
    std::string preparedTrouble;
    std::set<std::string> failing;
    // Whether quit() raises onQuit, as a browser that closes does.
    bool quitRaisesOnQuit = true;
    // Runs inside every call, with the operation's name, after it is logged
    // and before it answers: the events a real call's wait delivers.
    std::function<void(const std::string& operation)> during;
    bool hasQuit = false;
    std::int64_t processIdValue = 0;

    void show(const std::string& address) override;
    void showStartPage() override;
    bool visible() override;
    void setVisible(bool visible) override;
    void suppressDialogs() override;
    void quit() override;
    std::int64_t processId() override;
    void prepare(const std::string& address) override;
    PreparedSwitch showPrepared(const std::string& address) override;
    void dropPrepared() override;
    void setEvents(BrowserEvents* events) override { events_ = events; }

    BrowserEvents* events() const { return events_; }
    // The user closes the browser: it goes away and says so.
    void close();

private:
    void call(const std::string& operation, const std::string& detail = {});

    CallLog& log_;
    BrowserEvents* events_ = nullptr;
};

// A desktop with a list of running browser windows, able to start new
// browsers. The first window that has not quit is the running browser. New
// browsers are named "new1", "new2"... and join the window list, hidden;
// their processes are 1001, 1002...
class FakeBrowserAutomation : public BrowserAutomation {
public:
    explicit FakeBrowserAutomation(CallLog& log) : log_(log) {}

    std::vector<std::shared_ptr<FakeBrowser>> windows;
    std::vector<std::shared_ptr<FakeBrowser>> created;
    bool failRunningBrowser = false;
    bool failCreate = false;
    // Runs inside runningBrowser ("runningBrowser") and createBrowser
    // ("createBrowser") before they answer, as FakeBrowser::during does.
    std::function<void(const std::string& operation)> during;

    // Opens a window of a browser that runs already.
    std::shared_ptr<FakeBrowser> openWindow(const std::string& name);

    std::shared_ptr<Browser> runningBrowser() override;
    std::shared_ptr<Browser> createBrowser() override;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
