#pragma once

// Qt backend of BrowserAutomation for Chromium-family browsers, over the
// DevTools protocol.
// Implements: the shell's windows as the page targets of the browser
// running on 127.0.0.1:9222 (first, in the order it reports them) and of
// the browsers started here (in the order they were started); a new
// browser as a Chromium started with a private profile over a pipe;
// fullName as the browser process's program file, a blank and its product
// name, which always contains the marker "Chrome/"; a started browser that
// stops answering is ended, one attached to is let go. Does not: open a
// port, change the settings of a browser it attaches to, or let a browser
// it started outlive it (shutdown() ends those and removes their folders).

#include <QObject>
#include <memory>
#include <vector>

#include "platform/browser_automation.h"
#include "platform/chromium/running_browser.h"
#include "platform/chromium/started_browser.h"
#include "platform/processes.h"

namespace velmora::chromium {

class ChromiumAutomation : public QObject, public BrowserAutomation, public ProgramEndListener {
    Q_OBJECT

public:
    explicit ChromiumAutomation(QObject* parent = nullptr);
    ~ChromiumAutomation() override;

    std::string browserMarker() const override;
    std::vector<std::shared_ptr<Browser>> shellWindows() override;
    std::shared_ptr<Browser> createBrowser() override;

    // Ends every browser started here that still runs and removes its
    // profile folder. Call it before the process ends; the destructor does.
    void shutdown();
    // Whatever ends the program, no browser started here outlives it.
    void onProgramEnd() override { shutdown(); }

    // The browsers started here that have not ended yet.
    struct StartedBrowserInfo {
        qint64 processId;
        QString profileFolder;
    };
    std::vector<StartedBrowserInfo> startedBrowsers() const;

private:
    void forgetEndedBrowsers();

    RunningBrowser runningBrowser_;
    // Kept only while some window of it is held, so releasing disconnects.
    std::weak_ptr<cdp::RemoteBrowser> attached_;
    std::vector<std::unique_ptr<StartedBrowser>> started_;
};

}  // namespace velmora::chromium
