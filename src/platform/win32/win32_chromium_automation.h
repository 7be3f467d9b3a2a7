#pragma once

// Win32 backend of BrowserAutomation for Edge and Chrome, over the DevTools
// protocol.
// Implements: the shell's windows as the page targets of the browser
// running on 127.0.0.1:9222 (first) and of the browsers started here (in
// the order they were started); a new browser as Edge or Chrome started
// with a private profile; fullName as the browser process's program file,
// a blank and its product name, which contains the marker "Chrome/"; the
// process ids of the browsers being driven, for activation.
// Does not: open a port for an attached browser, or let a browser it
// started outlive it (shutdown() and the job objects end them; one that
// Wine runs as a program of its host is only asked to close).

#include <memory>
#include <vector>

#include "platform/browser_automation.h"
#include "platform/processes.h"
#include "platform/win32/win32_browsers.h"

namespace velmora::win32 {

class Win32ChromiumAutomation : public BrowserAutomation, public ProgramEndListener {
public:
    ~Win32ChromiumAutomation() override;

    std::string browserMarker() const override;
    std::vector<std::shared_ptr<Browser>> shellWindows() override;
    std::shared_ptr<Browser> createBrowser() override;

    // Ends every browser started here and removes its profile folder.
    void shutdown();
    // Whatever ends the program, no browser started here outlives it.
    void onProgramEnd() override { shutdown(); }
    // The processes of the browsers started here that still run.
    std::vector<std::uint32_t> startedProcesses() const;

private:
    void forgetEndedBrowsers();

    std::weak_ptr<cdp::RemoteBrowser> attached_;
    std::vector<std::unique_ptr<StartedBrowser>> started_;
};

}  // namespace velmora::win32
