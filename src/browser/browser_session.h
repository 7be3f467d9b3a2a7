#pragma once

#include <memory>
#include <string>

#include "platform/browser_automation.h"

namespace velmora {

class PointerSweep;
class Dialogs;

// The one browser the program drives: found running or started here, kept
// current through the browser's events, released at exit.
class BrowserSession : private BrowserEvents {
public:
    BrowserSession(BrowserAutomation& automation, Dialogs& dialogs, PointerSweep& pointer,
                   std::string supportPageAddress);
    ~BrowserSession() override;
    BrowserSession(const BrowserSession&) = delete;
    BrowserSession& operator=(const BrowserSession&) = delete;

    // Attaches to a running browser (sending it to the support page) or
    // starts one at its home page. true when a browser is held; false after
    // "Can't activate Explorer" has been shown.
    bool open();
    // Closes the page prepared out of sight, then quits the browser only if
    // it was started here; the reference ends empty.
    void release();

    bool hasBrowser() const;
    // Closes the page prepared out of sight and drops the reference without
    // quitting the browser.
    void clearBrowser();
    // Starts loading `address` in the browser held; throws Failure when no
    // browser is held or it does not answer.
    void show(const std::string& address);
    // Starts loading `address` out of sight for the next switch, as
    // Browser::prepare; throws Failure as show() does.
    void prepare(const std::string& address);
    // Shows the page prepared for `address`, as Browser::showPrepared.
    PreparedSwitch showPrepared(const std::string& address);
    // The process of the browser held, by which its windows are found; 0
    // when none is held or it does not say.
    std::int64_t browserProcessId();
    // true when the browser held was found running rather than started here.
    bool foundRunning() const;
    // Hands what the page of the browser held does to `events`, whichever
    // browser is held; nullptr stops it.
    void setPageEvents(PageEvents* events) { pageEvents_ = events; }

private:
    // The running browser's window, already sent to the support page;
    // empty when there is none. Failures go to the caller.
    std::shared_ptr<Browser> findRunningBrowser();
    // Assigns the reference, moving the event subscription along with it.
    void setBrowser(std::shared_ptr<Browser> browser);
    // The browser held; throws Failure when there is none.
    std::shared_ptr<Browser> heldBrowser() const;

    void onQuit() override;
    void onPageLoaded() override;
    void onPageLoadFailed(const PageTrouble& trouble) override;
    void onRendererCrashed() override;

    BrowserAutomation& automation_;
    Dialogs& dialogs_;
    PointerSweep& pointer_;
    std::string supportPageAddress_;
    std::shared_ptr<Browser> browser_;
    bool foundRunning_ = false;
    PageEvents* pageEvents_ = nullptr;
};

}  // namespace velmora
