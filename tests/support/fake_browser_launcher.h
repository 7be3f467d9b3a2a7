#pragma once

// Doubles of the browser driver's two per-system seams: a launcher whose
// browsers are ScriptedBrowser peers in memory, and a listener owner check
// that answers as told.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cdp/browser_launcher.h"
#include "platform/cdp/listener_owner_check.h"
#include "support/scripted_browser.h"

namespace velmora::fake {

// One browser that the fake launcher started, as the test sees it.
struct LaunchedProcess {
    std::vector<std::string> switches;
    std::int64_t processId = 0;
    // The browser's side of its line; valid while the driver holds the line.
    test::ScriptedBrowser* peer = nullptr;
    bool running = true;
    bool killed = false;
    // The grace end() was given; -1 while it was not called.
    std::chrono::milliseconds endGrace{-1};
    bool tidied = false;
    std::function<void()> endedHandler;

    // The process ends on its own, as a crash or a kill from outside would.
    void exit();
};

class FakeBrowserLauncher : public cdp::BrowserLauncher {
public:
    int sweeps = 0;
    bool refuseLaunch = false;
    // Off: the system gives no handle on the browsers it starts (processId 0).
    bool watchesProcesses = true;
    std::vector<std::shared_ptr<LaunchedProcess>> launched;
    // The browser on the port, made anew for each connection; none when empty.
    std::function<std::unique_ptr<test::ScriptedBrowser>()> running;
    std::vector<std::uint16_t> connectedPorts;
    // The side of the last line to the running browser.
    test::ScriptedBrowser* runningPeer = nullptr;

    void removeAbandonedProfiles() override { ++sweeps; }
    std::unique_ptr<cdp::LaunchedBrowser> launch(const std::vector<std::string>& switches,
                                                 std::chrono::milliseconds timeout) override;
    std::unique_ptr<cdp::Transport> connect(std::uint16_t port,
                                            std::chrono::milliseconds timeout) override;
};

class FakeListenerOwnerCheck : public cdp::ListenerOwnerCheck {
public:
    bool ours = true;
    std::vector<std::uint16_t> askedPorts;

    bool listenerIsOurs(std::uint16_t port) override {
        askedPorts.push_back(port);
        return ours;
    }
};

}  // namespace velmora::fake
