#pragma once

// Linux backend of the driver's launcher, for Chromium-family browsers.
// Implements:
//   [x] a browser started from PATH on its profile folder (the kept one,
//       else a temporary one: cdp::chooseProfile), over a pipe, in a
//       process group of its own (StartedBrowser)
//   [x] the temporary profile folders a crashed run left behind, removed
//   [x] the line to a browser on a loopback port, over a WebSocket
//   [ ] open a port for a browser it starts

#include "platform/cdp/browser_launcher.h"
#include "platform/chromium/linux_profile_files.h"
#include "platform/chromium/running_browser.h"

namespace velmora::chromium {

class ChromiumLauncher : public cdp::BrowserLauncher {
public:
    void removeAbandonedProfiles() override;
    std::unique_ptr<cdp::LaunchedBrowser> launch(const std::vector<std::string>& switches,
                                                 std::chrono::milliseconds timeout) override;
    std::unique_ptr<cdp::Transport> connect(std::uint16_t port,
                                            std::chrono::milliseconds timeout) override;

private:
    RunningBrowser running_;
    std::shared_ptr<LinuxProfileFiles> files_ = std::make_shared<LinuxProfileFiles>();
};

}  // namespace velmora::chromium
