#pragma once

// Seam of the browser driver: how this system starts a Chromium-family
// browser, reaches one that already runs, and ends one it started. Each
// system has one launcher (platform/chromium/ on Linux, platform/win32/ on
// Windows); the driver (BrowserDriver) holds the policy of when to use it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cdp/transport.h"

namespace velmora::cdp {

// A browser that a launcher started: its process, with every helper it
// starts, and its profile folder (kept, or a temporary one).
class LaunchedBrowser {
public:
    // Ends the browser, if it still runs, and removes a temporary profile folder.
    virtual ~LaunchedBrowser() = default;

    // Waits up to `timeout` until the browser offers its DevTools line and
    // opens it. Throws Failure when it cannot. Called once.
    virtual std::unique_ptr<Transport> openLine(std::chrono::milliseconds timeout) = 0;

    // The process id of the browser; 0 when the system gives none (Wine
    // runs a program of its host outside its own processes). A browser with
    // no id is not watched: hasEnded() stays false, and the end of its
    // DevTools line is the only sign of its end.
    virtual std::int64_t processId() const = 0;
    virtual bool hasEnded() const = 0;
    // Runs `handler` once the process has ended, however it ended.
    virtual void onEnded(std::function<void()> handler) = 0;
    virtual std::string profileFolder() const = 0;

    // Ends the process at once, with its process group or job object: a
    // browser that does not answer may be stopped or spinning. Waits,
    // briefly, until nothing of it runs and it is reaped: a successor may
    // start on the same profile.
    virtual void kill() = 0;
    // Ends the browser: lets it close on its own for up to `grace` (longer
    // on a kept profile: ProfileFolder::closeGrace; it has been asked to), then ends what is left
    // of it and waits, briefly, until nothing of it runs; removes a temporary profile folder. What
    // a helper still holds is left with the folder's owner lock, for the next start's sweep.
    virtual void end(std::chrono::milliseconds grace) = 0;
    // Removes the profile folder of an ended browser, as far as its
    // helpers let go of it, its owner lock last; true once nothing is left.
    virtual bool tidyUp() = 0;
};

class BrowserLauncher {
public:
    virtual ~BrowserLauncher() = default;

    // Removes the temporary profile folders that a run of this program by
    // this user left behind (it crashed or was killed) and that no live run owns.
    virtual void removeAbandonedProfiles() = 0;
    // Takes the profile folder (cdp::chooseProfile), owned by this run until
    // the browser has gone, and starts the browser on it with `switches` after the
    // system's own; waits up to `timeout` for the process to start. Throws
    // Failure when there is no browser program, folder or process.
    virtual std::unique_ptr<LaunchedBrowser> launch(const std::vector<std::string>& switches,
                                                    std::chrono::milliseconds timeout) = 0;
    // A DevTools line to the browser that answers on 127.0.0.1:`port` (its
    // /json/version names the endpoint); nullptr when none does within
    // `timeout`.
    virtual std::unique_ptr<Transport> connect(std::uint16_t port,
                                               std::chrono::milliseconds timeout) = 0;
};

}  // namespace velmora::cdp
