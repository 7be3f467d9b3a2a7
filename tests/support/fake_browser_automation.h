#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/browser_automation.h"
#include "support/call_log.h"

namespace velmora::fake {

// The full names the fake world hands out: a browser window and another
// program's window.
inline constexpr const char* kBrowserProgram = "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE";
inline constexpr const char* kFolderProgram = "C:\\WINDOWS\\explorer.exe";

// One window of the fake world. It logs each call as "<name> <operation>",
// keeps what it was told, throws Failure for the operations named in
// `failing` ("fullName", "navigate", "goHome", "visible", "setVisible",
// "setSilent", "quit", "processId"), and raises its events on request.
class FakeBrowser : public Browser {
public:
    FakeBrowser(CallLog& log, std::string name, std::string fullName);

    const std::string name;
    std::string fullNameText;
    bool visibleValue = false;
    bool silentValue = false;
    std::vector<std::string> addresses;
    std::set<std::string> failing;
    // Whether quit() raises onQuit, as a browser that closes does.
    bool quitRaisesOnQuit = true;
    // Runs inside every call, with the operation's name, after it is logged
    // and before it answers: the events a real call's wait delivers.
    std::function<void(const std::string& operation)> during;
    bool hasQuit = false;
    std::int64_t processIdValue = 0;

    std::string fullName() override;
    void navigate(const std::string& address) override;
    void goHome() override;
    bool visible() override;
    void setVisible(bool visible) override;
    void setSilent(bool silent) override;
    void quit() override;
    std::int64_t processId() override;
    void setEvents(BrowserEvents* events) override { events_ = events; }

    BrowserEvents* events() const { return events_; }
    // The user closes the browser: it goes away and says so.
    void close();
    // A page asks for a new window; returns the subscriber's Cancel and
    // whether it left the window reference alone.
    struct NewWindowAnswer {
        bool cancel;
        bool windowUntouched;
    };
    NewWindowAnswer raiseNewWindow2();

private:
    void call(const std::string& operation, const std::string& detail = {});

    CallLog& log_;
    BrowserEvents* events_ = nullptr;
};

// A shell with a list of open windows, able to start new browsers. New
// browsers are named "new1", "new2"... and join the window list, hidden;
// their processes are 1001, 1002...
class FakeBrowserAutomation : public BrowserAutomation {
public:
    explicit FakeBrowserAutomation(CallLog& log) : log_(log) {}

    std::vector<std::shared_ptr<FakeBrowser>> windows;
    std::vector<std::shared_ptr<FakeBrowser>> created;
    bool failShellWindows = false;
    bool failCreate = false;
    // Runs inside shellWindows ("shellWindows") and createBrowser
    // ("createBrowser") before they answer, as FakeBrowser::during does.
    std::function<void(const std::string& operation)> during;

    // Opens a window of the shell, a browser unless told otherwise.
    std::shared_ptr<FakeBrowser> openWindow(const std::string& name,
                                            const std::string& fullName = kBrowserProgram);

    std::string browserMarker() const override { return "IEXPLORE"; }
    std::vector<std::shared_ptr<Browser>> shellWindows() override;
    std::shared_ptr<Browser> createBrowser() override;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
