/*
 * Holds at most one browser and drives it through open(), navigate() and release(). All changes of
 * the reference go through setBrowser(), which keeps the event subscription in step with it, so a
 * browser that quits by itself empties the session through onQuit(). Page events are passed on to
 * the receiver set by setPageEvents(), if there is one. open() and release() swallow the Failure
 * of single steps, while navigate() lets it reach the caller.
 */
#include "browser/browser_session.h"

#include "platform/failure.h"
#include "platform/dialogs.h"
#include "pointer/pointer_sweep.h"

namespace velmora {

namespace {

// Runs one step of the browser sequences: a failing step is abandoned
// silently and the caller goes on with the next one.
template <typename Step>
void skipOnFailure(Step step) {
    // Only Failure is swallowed; an exception of another type still leaves the sequence.
    try {
        step();
    } catch (const Failure&) {
    }
}

}  // namespace

BrowserSession::BrowserSession(BrowserAutomation& automation, Dialogs& dialogs,
                                 PointerSweep& pointer, std::string supportPageAddress)
    : automation_(automation),
      dialogs_(dialogs),
      pointer_(pointer),
      supportPageAddress_(std::move(supportPageAddress)) {}

// Unsubscribes from a browser still held, which may live on through other references and would
// otherwise call a destroyed session. It does not quit the browser; that is left to release().
BrowserSession::~BrowserSession() {
    setBrowser(nullptr);
}

std::shared_ptr<Browser> BrowserSession::findRunningBrowser() {
    std::shared_ptr<Browser> found;
    const std::string marker = automation_.browserMarker();
    for (const auto& window : automation_.shellWindows()) {
        // Once a window is found the rest are passed over unread.
        if (!found && window->fullName().find(marker) != std::string::npos) {
            // Navigates before recording the window: if this throws, the search ends without a
            // result and open() goes on to start a browser.
            window->navigate(supportPageAddress_);
            found = window;
        }
    }
    return found;
}

bool BrowserSession::open() {
    dialogs_.setMousePointer(MousePointer::Hourglass);

    bool result = false;
    skipOnFailure([&] { foundRunning_ = true; });
    // A Failure in the search skips the assignment too, so on a first open() browser_ stays empty
    // and the branch below runs.
    skipOnFailure([&] { setBrowser(findRunningBrowser()); });
    if (!browser_) {
        // Must be cleared for a browser started here, since release() quits only when this is
        // false.
        skipOnFailure([&] { foundRunning_ = false; });
        skipOnFailure([&] { setBrowser(automation_.createBrowser()); });
        // If creation failed, heldBrowser() throws here and the step is skipped, leaving the empty
        // reference to the check below.
        skipOnFailure([&] { heldBrowser()->goHome(); });
    }
    if (!browser_) {
        skipOnFailure([&] { dialogs_.messageBox("Can't activate Explorer"); });
        result = false;
    } else {
        skipOnFailure([&] { pointer_.park(); });
        skipOnFailure([&] {
            const auto browser = heldBrowser();
            // A reading that fails still lets the setting it guards go ahead.
            bool visible = false;
            try {
                visible = browser->visible();
            } catch (const Failure&) {
            }
            if (!visible) {
                browser->setVisible(true);
            }
        });
        result = true;
    }
    // Also reached when no browser is held; the Failure from heldBrowser() is then swallowed, and
    // the pointer is still reset.
    skipOnFailure([&] { heldBrowser()->setSilent(true); });
    skipOnFailure([&] { dialogs_.setMousePointer(MousePointer::Default); });
    return result;
}

void BrowserSession::release() {
    // Holds the browser while it quits: its quit event clears browser_ meanwhile.
    const auto browser = browser_;
    if (!browser) {
        return;
    }
    if (!foundRunning_) {
        skipOnFailure([&] { browser->quit(); });
    }
    // Needed for a browser that was found running and is left open, or whose quit failed; after a
    // quit event it finds the reference already empty and changes nothing.
    clearBrowser();
}

bool BrowserSession::hasBrowser() const {
    return browser_ != nullptr;
}

void BrowserSession::clearBrowser() {
    setBrowser(nullptr);
}

void BrowserSession::navigate(const std::string& address) {
    heldBrowser()->navigate(address);
}

std::int64_t BrowserSession::browserProcessId() {
    std::int64_t processId = 0;
    skipOnFailure([&] { processId = heldBrowser()->processId(); });
    return processId;
}

bool BrowserSession::foundRunning() const {
    return foundRunning_;
}

// The old browser is unsubscribed before its reference is dropped and the new one subscribed after
// it is stored. Passing the browser already held therefore ends with it subscribed.
void BrowserSession::setBrowser(std::shared_ptr<Browser> browser) {
    if (browser_) {
        browser_->setEvents(nullptr);
    }
    browser_ = std::move(browser);
    if (browser_) {
        browser_->setEvents(this);
    }
}

std::shared_ptr<Browser> BrowserSession::heldBrowser() const {
    if (!browser_) {
        throw Failure(FailureKind::NoBrowserHeld, "Object variable or With block variable not set");
    }
    return browser_;
}

void BrowserSession::onNewWindow(std::shared_ptr<Browser>& /*newWindow*/, bool& cancel) {
    cancel = false;
}

void BrowserSession::onQuit() {
    clearBrowser();
}

void BrowserSession::onPageLoaded() {
    if (pageEvents_ != nullptr) {
        pageEvents_->onPageLoaded();
    }
}

void BrowserSession::onPageLoadFailed(const PageTrouble& trouble) {
    if (pageEvents_ != nullptr) {
        pageEvents_->onPageLoadFailed(trouble);
    }
}

void BrowserSession::onRendererCrashed() {
    if (pageEvents_ != nullptr) {
        pageEvents_->onRendererCrashed();
    }
}

}  // namespace velmora
