#pragma once

#include <memory>
#include <string>

#include "platform/boolean16.h"
#include "platform/browser_automation.h"

namespace velmora {

class PointerSweep;
class Dialogs;

// The one browser the program drives: found running or started here, kept
// current through the browser's events, released at exit.
class ExplorerControl : private BrowserEvents {
public:
    ExplorerControl(BrowserAutomation& automation, Dialogs& dialogs, PointerSweep& pointer,
                    std::string supportPageAddress);
    ~ExplorerControl() override;
    ExplorerControl(const ExplorerControl&) = delete;
    ExplorerControl& operator=(const ExplorerControl&) = delete;

    // Attaches to a running browser (sending it to the support page) or
    // starts one at its home page. kTrue when a browser is held; kFalse after
    // "Can't activate Explorer" has been shown.
    Boolean16 explorerOpen();
    // Quits the browser only if it was started here; the reference ends empty.
    void releaseExplorer();

    bool hasBrowser() const;
    // Drops the reference without quitting the browser.
    void clearBrowser();
    // Starts loading `address` in the browser held; throws Failure when no
    // browser is held or it does not answer.
    void navigate2(const std::string& address);
    // The process of the browser held, by which its windows are found; 0
    // when none is held or it does not say.
    std::int64_t browserProcessId();
    // kTrue when the browser held was found running rather than started here.
    Boolean16 existingExplorer() const;

private:
    // The first running browser window, already sent to the support page;
    // empty when there is none. Failures go to the caller.
    std::shared_ptr<Browser> getCurrentExplorer();
    // Assigns the reference, moving the event subscription along with it.
    void setBrowser(std::shared_ptr<Browser> browser);
    // The browser held; throws Failure when there is none.
    std::shared_ptr<Browser> heldBrowser() const;

    void onNewWindow2(std::shared_ptr<Browser>& newWindow, Boolean16& cancel) override;
    void onQuit() override;

    BrowserAutomation& automation_;
    Dialogs& dialogs_;
    PointerSweep& pointer_;
    std::string supportPageAddress_;
    std::shared_ptr<Browser> browser_;
    Boolean16 existingExplorer_ = kFalse;
};

}  // namespace velmora
