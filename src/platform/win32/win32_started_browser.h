#pragma once

// Win32 backend of a launched browser: Edge or Chrome, started here on its
// profile (kept, or a temporary one), in a job object.
// Implements:
//   [x] the DevTools line on the port the browser chose
//       (--remote-debugging-port=0), read from DevToolsActivePort in its
//       profile, over a WinHTTP WebSocket
//   [x] ending a browser that stopped answering at once, with its job
//   [x] ending it on request: a grace to close, then the job ends the rest;
//       the job also ends it when Velmora ends, however Velmora ends
//   [x] removing a temporary profile folder once the browser has let go of
//       it, its owner lock last; a kept one is left as it is
//   [x] a browser that Wine runs as a program of its host system (no
//       process handle, no job): its temporary profile is emptied, lock
//       kept, until it has written nothing for 2 s, then removed
//   [ ] end such a browser: it ends when asked to close, and its DevTools
//       line is all there is to see of it

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/cdp/browser_launcher.h"
#include "platform/cdp/profile_folder.h"

namespace velmora::win32 {

class StartedBrowser : public cdp::LaunchedBrowser {
public:
    // Starts `commandLine` (whose first word is `program`) in a job object.
    // Throws Failure when it cannot.
    static std::unique_ptr<StartedBrowser> start(const std::string& program,
                                                 std::string commandLine,
                                                 std::unique_ptr<cdp::ProfileFolder> profile);
    ~StartedBrowser() override;
    StartedBrowser(const StartedBrowser&) = delete;
    StartedBrowser& operator=(const StartedBrowser&) = delete;

    std::unique_ptr<cdp::Transport> openLine(std::chrono::milliseconds timeout) override;
    std::int64_t processId() const override { return processId_; }
    bool hasEnded() const override;
    void onEnded(std::function<void()> handler) override { endedHandler_ = std::move(handler); }
    std::string profileFolder() const override { return profile_->path(); }

    void kill() override;
    void end(std::chrono::milliseconds grace) override;
    bool tidyUp() override;

private:
    explicit StartedBrowser(std::unique_ptr<cdp::ProfileFolder> profile);
    void launch(const std::string& program, std::string commandLine);
    void ended();
    // Wine runs a program of its host with no process handle to follow.
    bool unwatched() const { return processId_ == 0; }
    // For a browser that no handle follows: waits, within `grace`, until
    // it has stopped writing into its profile.
    void awaitLastWrites(std::chrono::milliseconds grace);

    std::unique_ptr<cdp::ProfileFolder> profile_;
    HANDLE job_ = nullptr;
    HANDLE process_ = nullptr;
    std::uint32_t processId_ = 0;
    bool ended_ = false;
    std::string program_;
    std::function<void()> endedHandler_;
};

}  // namespace velmora::win32
