/*
 * Stands in for starting and reaching browsers, with scripted peers in place of processes and
 * sockets. Each launch makes a LaunchedProcess shared by the test and the driver's handle, so the
 * test can still read it once the handle is gone. Ending by kill(), end() or the handle's
 * destruction goes through LaunchedProcess::exit().
 */
#include "support/fake_browser_launcher.h"

#include "platform/browser_automation.h"
#include "platform/failure.h"

namespace velmora::fake {

void LaunchedProcess::exit() {
    if (!running) {
        return;
    }
    // Cleared before the handler runs, so a handler that ends the process again returns early and
    // is not called twice.
    running = false;
    if (endedHandler) {
        endedHandler();
    }
}

namespace {

class FakeLaunchedBrowser : public cdp::LaunchedBrowser {
public:
    explicit FakeLaunchedBrowser(std::shared_ptr<LaunchedProcess> process)
        : process_(std::move(process)) {}
    ~FakeLaunchedBrowser() override {
        process_->exit();
        process_->peer = nullptr;
    }

    std::unique_ptr<cdp::Transport> openLine(std::chrono::milliseconds) override {
        auto line = std::make_unique<test::ScriptedBrowser>();
        line->pages = {{"first", "chrome://newtab/", ""}};
        // The caller owns the line; this is only a borrowed pointer to it.
        process_->peer = line.get();
        return line;
    }
    std::int64_t processId() const override { return process_->processId; }
    // Process id 0 stands for a system without a handle, so the end is then not reported here.
    bool hasEnded() const override { return process_->processId != 0 && !process_->running; }
    void onEnded(std::function<void()> handler) override {
        process_->endedHandler = std::move(handler);
    }
    std::string profileFolder() const override {
        return "profile-" + std::to_string(process_->processId);
    }
    void kill() override {
        process_->killed = true;
        process_->exit();
    }
    void end(std::chrono::milliseconds grace) override {
        process_->endGrace = grace;
        process_->exit();
    }
    bool tidyUp() override {
        process_->tidied = true;
        return true;
    }

private:
    std::shared_ptr<LaunchedProcess> process_;
};

}  // namespace

std::unique_ptr<cdp::LaunchedBrowser> FakeBrowserLauncher::launch(
    const std::vector<std::string>& switches, std::chrono::milliseconds) {
    if (refuseLaunch) {
        throw Failure(kCannotCreateObject, "Cannot start the browser: none is installed");
    }
    auto process = std::make_shared<LaunchedProcess>();
    process->switches = switches;
    // Counted before the process joins `launched`, so the first gets 1000 and the second 1001.
    process->processId = watchesProcesses ? 1000 + static_cast<std::int64_t>(launched.size()) : 0;
    launched.push_back(process);
    return std::make_unique<FakeLaunchedBrowser>(process);
}

std::unique_ptr<cdp::Transport> FakeBrowserLauncher::connect(std::uint16_t port,
                                                             std::chrono::milliseconds) {
    // Recorded first, so attempts that find no browser are counted too.
    connectedPorts.push_back(port);
    if (!running) {
        return nullptr;
    }
    auto line = running();
    runningPeer = line.get();
    return line;
}

}  // namespace velmora::fake
