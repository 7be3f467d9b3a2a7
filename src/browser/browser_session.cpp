#include "browser/browser_session.h"

#include "platform/dialogs.h"
#include "platform/failure.h"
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
    auto found = automation_.runningBrowser();
    if (found) {
        found->show(supportPageAddress_);
    }
    return found;
}

bool BrowserSession::open() {
    dialogs_.setMousePointer(MousePointer::Hourglass);

    bool result = false;
    skipOnFailure([&] { foundRunning_ = true; });
    skipOnFailure([&] { setBrowser(findRunningBrowser()); });
    if (!browser_) {
        skipOnFailure([&] { foundRunning_ = false; });
        skipOnFailure([&] { setBrowser(automation_.createBrowser()); });
        skipOnFailure([&] { heldBrowser()->showStartPage(); });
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
    skipOnFailure([&] { heldBrowser()->suppressDialogs(); });
    skipOnFailure([&] { dialogs_.setMousePointer(MousePointer::Default); });
    return result;
}

void BrowserSession::release() {
    // Holds the browser while it quits: its quit event clears browser_ meanwhile.
    const auto browser = browser_;
    if (!browser) {
        return;
    }
    browser->dropPrepared();
    if (!foundRunning_) {
        skipOnFailure([&] { browser->quit(); });
    }
    clearBrowser();
}

bool BrowserSession::hasBrowser() const {
    return browser_ != nullptr;
}

void BrowserSession::clearBrowser() {
    // Held while its prepared page closes: events of that wait may clear browser_.
    if (const auto browser = browser_) {
        browser->dropPrepared();
    }
    setBrowser(nullptr);
}

void BrowserSession::show(const std::string& address) {
    heldBrowser()->show(address);
}

void BrowserSession::prepare(const std::string& address) {
    heldBrowser()->prepare(address);
}

PreparedSwitch BrowserSession::showPrepared(const std::string& address) {
    return heldBrowser()->showPrepared(address);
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
