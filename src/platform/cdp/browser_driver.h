#pragma once

// The one browser driver: BrowserAutomation for Chromium-family browsers on
// every system, over the DevTools protocol.
// Implements:
//   [x] find the browser on 127.0.0.1:9222 and attach to it, only when the
//       listener there is our own user's (ListenerOwnerCheck)
//   [x] start a browser on its profile, kept between runs by default, when
//       asked (BrowserLauncher, ProfileFolder)
//   [x] the running browser: the first page of the attached browser, else
//       of the browsers started here, in the order they were started
//   [x] follow each browser: its end, however it comes, raises OnQuit
//   [x] end a started browser that stops answering, and let it be replaced;
//       a browser found on 9222 that stops answering is only let go
//   [x] remove the temporary profile folders that a crashed run left
//       behind, never a kept one
//   [x] end every browser started here, and remove a temporary profile,
//       when the program ends
//   [ ] open a port of its own, or change the settings of a browser it
//       attaches to
// Time comes only from the toolkit, through the transports' and the
// launcher's waits; this file knows no toolkit and no system.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/browser_automation.h"
#include "platform/cdp/browser_launcher.h"
#include "platform/cdp/listener_owner_check.h"
#include "platform/cdp/remote_browser.h"
#include "platform/support/program_end_listener.h"

namespace velmora::cdp {

// The port on which a browser the user left running answers, by convention.
inline constexpr std::uint16_t kConventionalPort = 9222;
// Connection refused comes at once; this bounds a port that hangs.
inline constexpr std::chrono::milliseconds kRunningBrowserTimeout = std::chrono::seconds(3);
// Starting a browser on a loaded machine can take a while.
inline constexpr std::chrono::milliseconds kStartTimeout = std::chrono::seconds(30);
// A browser that leaves a command unanswered this long is taken for lost.
inline constexpr std::chrono::milliseconds kAnswerTimeout = std::chrono::seconds(10);
// A temporary profile is thrown away: a close on its own is worth a moment,
// not more, before what is left of it is ended (a kept one is given
// longer: ProfileFolder::closeGrace).
inline constexpr std::chrono::milliseconds kCloseGrace{250};
// A started browser the system gives no handle on (Wine running one of its
// host) ends only on its own: it is given this long to close.
inline constexpr std::chrono::milliseconds kUnwatchedGrace = std::chrono::seconds(10);

class BrowserDriver : public BrowserAutomation, public ProgramEndListener {
public:
    // Removes the profiles that a crashed run left behind.
    BrowserDriver(std::shared_ptr<BrowserLauncher> launcher,
                  std::unique_ptr<ListenerOwnerCheck> owners);
    ~BrowserDriver() override;
    BrowserDriver(const BrowserDriver&) = delete;
    BrowserDriver& operator=(const BrowserDriver&) = delete;

    std::shared_ptr<Browser> runningBrowser() override;
    std::shared_ptr<Browser> createBrowser() override;
    // A window for each page: those of the attached browser, then those of
    // the browsers started here, in the order they were started.
    std::vector<std::shared_ptr<Browser>> openWindows();

    // Ends every browser started here that still runs and removes its
    // profile folder. Call it before the process ends; the destructor does.
    void shutdown();
    // Whatever ends the program, no browser started here outlives it.
    void onProgramEnd() override { shutdown(); }

    // The browsers started here that have not ended yet.
    struct StartedBrowserInfo {
        std::int64_t processId;
        std::string profileFolder;
    };
    std::vector<StartedBrowserInfo> startedBrowsers() const;

private:
    struct Started;

    std::shared_ptr<RemoteBrowser> attachRunning();
    std::shared_ptr<RemoteBrowser> follow(std::unique_ptr<Transport> line,
                                          std::chrono::milliseconds answerTimeout);
    void launch(Started& started);
    void end(Started& started);
    void forgetEndedBrowsers();

    std::shared_ptr<BrowserLauncher> launcher_;
    std::unique_ptr<ListenerOwnerCheck> owners_;
    // Kept only while some window of it is held, so releasing disconnects.
    std::weak_ptr<RemoteBrowser> attached_;
    std::vector<std::unique_ptr<Started>> started_;
};

}  // namespace velmora::cdp
