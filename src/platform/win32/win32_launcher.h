#pragma once

// Win32 backend of the driver's launcher, for Edge and Chrome.
// Implements:
//   [x] a browser started from App Paths on its profile folder (the kept
//       one, else a temporary one: cdp::chooseProfile), with
//       --remote-debugging-port=0, in a job object (StartedBrowser)
//   [x] the temporary profile folders a crashed or killed run left behind,
//       removed
//   [x] the line to a browser on a loopback port: its /json/version, then
//       a WinHTTP WebSocket to the browser endpoint, only its path taken
//   [ ] open a port of its own for a browser it attaches to

#include "platform/cdp/browser_launcher.h"
#include "platform/win32/win32_profile_files.h"

namespace velmora::win32 {

// `argument` as one word of a command line, as the C runtime splits it.
std::string commandLineWord(const std::string& argument);

class Win32Launcher : public cdp::BrowserLauncher {
public:
    void removeAbandonedProfiles() override;
    std::unique_ptr<cdp::LaunchedBrowser> launch(const std::vector<std::string>& switches,
                                                 std::chrono::milliseconds timeout) override;
    std::unique_ptr<cdp::Transport> connect(std::uint16_t port,
                                            std::chrono::milliseconds timeout) override;

private:
    std::shared_ptr<Win32ProfileFiles> files_ = std::make_shared<Win32ProfileFiles>();
};

}  // namespace velmora::win32
