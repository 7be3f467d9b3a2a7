#pragma once

// Chromium-family browsers on Windows (Microsoft Edge, Google Chrome) over
// the DevTools protocol and WinHTTP.
// Implements: the browser already running on 127.0.0.1:9222 (its
// /json/version, then a WebSocket to the browser endpoint it names, only
// its path taken); a browser started here: Edge, else Chrome, found through
// the registry's App Paths, started with a temporary profile and
// --remote-debugging-port=0 in a job object, its port read from
// DevToolsActivePort in the profile; the program of a process by its id.
// Does not: open a port of its own for an attached browser, or change that
// browser's settings; end a browser that Wine runs as a program of its host
// system by force (it gives no process handle, and no job holds it: such a
// browser ends when asked to close, and its end is seen on its DevTools
// line).

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/cdp/remote_browser.h"

namespace velmora::win32 {

// The program file a process runs, or nothing when it cannot be asked.
std::string programOfProcess(std::int64_t processId);

// The browser that answers the DevTools protocol on 127.0.0.1:`port`;
// nullptr when none does within `timeout`.
std::shared_ptr<cdp::RemoteBrowser> connectRunningBrowser(std::uint16_t port,
                                                          std::chrono::milliseconds timeout);

// The program registered for `exe` (say "msedge.exe") under App Paths, for
// the user and then for the machine; empty when neither names one.
std::string appPath(const std::string& exe);

class StartedBrowser {
public:
    // Starts Edge, else Chrome, and waits up to `timeout` until it answers
    // and shows a window. Throws Failure when it cannot.
    static std::unique_ptr<StartedBrowser> start(std::chrono::milliseconds timeout);
    ~StartedBrowser();
    StartedBrowser(const StartedBrowser&) = delete;
    StartedBrowser& operator=(const StartedBrowser&) = delete;

    const std::shared_ptr<cdp::RemoteBrowser>& browser() const { return browser_; }
    std::shared_ptr<Browser> firstWindow() const { return firstWindow_; }
    std::uint32_t processId() const { return processId_; }
    bool hasEnded() const;

    // Asks the browser to close, ends what is left of its process tree after
    // `grace`, and removes its profile folder. One that no job holds is
    // given a few seconds to close, whatever `grace` says.
    void end(std::chrono::milliseconds grace);

private:
    StartedBrowser() = default;
    void launch(const std::string& program, std::chrono::milliseconds timeout);

    HANDLE job_ = nullptr;
    HANDLE process_ = nullptr;
    // Started, but with no process handle to watch or job to hold it.
    bool unwatched_ = false;
    std::uint32_t processId_ = 0;
    std::string profileFolder_;
    std::shared_ptr<cdp::RemoteBrowser> browser_;
    std::shared_ptr<Browser> firstWindow_;
};

}  // namespace velmora::win32
