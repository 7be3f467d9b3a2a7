/*
 * Attaches to a browser window that is already running or starts one, and keeps the single
 * reference through which it is driven. explorerOpen() tries the running windows first and
 * remembers in existingExplorer_ which way it went; releaseExplorer() later reads that flag to
 * decide whether to quit. setBrowser() is the one place where the reference changes, so
 * subscription and reference move together, also when the browser reports its own end through
 * onQuit().
 */
#include "browser/explorer_control.h"

#include "platform/failure.h"
#include "platform/dialogs.h"
#include "pointer/pointer_sweep.h"

namespace velmora {

namespace {

// Runs one step of the browser sequences: a failing step is abandoned
// silently and the caller goes on with the next one.
template <typename Step>
void skipOnFailure(Step step) {
    // Lets a sequence survive a step that throws Failure; whatever the step had changed before
    // throwing stays changed.
    try {
        step();
    } catch (const Failure&) {
    }
}

}  // namespace

ExplorerControl::ExplorerControl(BrowserAutomation& automation, Dialogs& dialogs,
                                 PointerSweep& pointer, std::string supportPageAddress)
    : automation_(automation),
      dialogs_(dialogs),
      pointer_(pointer),
      supportPageAddress_(std::move(supportPageAddress)) {}

ExplorerControl::~ExplorerControl() {
    setBrowser(nullptr);
}

std::shared_ptr<Browser> ExplorerControl::getCurrentExplorer() {
    std::shared_ptr<Browser> found;
    const std::string marker = automation_.browserMarker();
    // A window matches when its full name contains the marker anywhere, with case counting. The
    // first match in the order of shellWindows() wins.
    for (const auto& window : automation_.shellWindows()) {
        // Once a window is found the rest are passed over unread.
        if (!found && window->fullName().find(marker) != std::string::npos) {
            window->navigate2(supportPageAddress_);
            found = window;
        }
    }
    return found;
}

Boolean16 ExplorerControl::explorerOpen() {
    dialogs_.setMousePointer(MousePointer::Hourglass);

    Boolean16 result = kFalse;
    // Set ahead of the search and taken back below if no browser came of it.
    skipOnFailure([&] { existingExplorer_ = kTrue; });
    skipOnFailure([&] { setBrowser(getCurrentExplorer()); });
    // Covers both an empty search result and a search that threw before anything was assigned.
    if (!browser_) {
        skipOnFailure([&] { existingExplorer_ = kFalse; });
        skipOnFailure([&] { setBrowser(automation_.createBrowser()); });
        // Skipping a failed trip to the home page keeps the new browser, so the result can still
        // be kTrue.
        skipOnFailure([&] { heldBrowser()->goHome(); });
    }
    if (!browser_) {
        skipOnFailure([&] { dialogs_.messageBox("Can't activate Explorer"); });
        result = kFalse;
    } else {
        skipOnFailure([&] { pointer_.park(); });
        skipOnFailure([&] {
            // The local copy keeps the browser alive through both calls, even if a quit event
            // empties browser_ between them.
            const auto browser = heldBrowser();
            // A reading that fails still lets the setting it guards go ahead.
            Boolean16 visible = kFalse;
            try {
                visible = browser->visible();
            } catch (const Failure&) {
            }
            // Compared with kTrue and not with kFalse, so any other value also leads to the window
            // being shown.
            if (visible != kTrue) {
                browser->setVisible(kTrue);
            }
        });
        result = kTrue;
    }
    // Applies to found and started browsers alike; with none held it fails quietly inside the
    // step.
    skipOnFailure([&] { heldBrowser()->setSilent(kTrue); });
    skipOnFailure([&] { dialogs_.setMousePointer(MousePointer::Default); });
    return result;
}

void ExplorerControl::releaseExplorer() {
    // Holds the browser while it quits: its quit event clears browser_ meanwhile.
    const auto browser = browser_;
    if (!browser) {
        return;
    }
    if (existingExplorer_ == kFalse) {
        skipOnFailure([&] { browser->quit(); });
    }
    // Does nothing more when the quit event has already emptied the reference; otherwise this ends
    // the subscription.
    clearBrowser();
}

bool ExplorerControl::hasBrowser() const {
    return browser_ != nullptr;
}

void ExplorerControl::clearBrowser() {
    setBrowser(nullptr);
}

// Not wrapped in skipOnFailure(), so the caller learns that the page was not requested.
void ExplorerControl::navigate2(const std::string& address) {
    heldBrowser()->navigate2(address);
}

std::int64_t ExplorerControl::browserProcessId() {
    // Stays 0 when the step below throws, which is how a missing browser shows in the result.
    std::int64_t processId = 0;
    skipOnFailure([&] { processId = heldBrowser()->processId(); });
    return processId;
}

Boolean16 ExplorerControl::existingExplorer() const {
    return existingExplorer_;
}

void ExplorerControl::setBrowser(std::shared_ptr<Browser> browser) {
    if (browser_) {
        browser_->setEvents(nullptr);
    }
    browser_ = std::move(browser);
    if (browser_) {
        browser_->setEvents(this);
    }
}

// Returns a shared copy, so a caller's browser outlives a change of browser_ during the call. The
// throw turns a missing browser into the same Failure type that skipOnFailure() handles.
std::shared_ptr<Browser> ExplorerControl::heldBrowser() const {
    if (!browser_) {
        throw Failure(FailureKind::NoBrowserHeld, "Object variable or With block variable not set");
    }
    return browser_;
}

// Leaves the new window's reference untouched, so the browser held here stays the one being
// driven.
void ExplorerControl::onNewWindow2(std::shared_ptr<Browser>& /*newWindow*/, Boolean16& cancel) {
    cancel = kFalse;
}

// Clearing here makes later calls meet an empty reference instead of a browser that has gone.
void ExplorerControl::onQuit() {
    clearBrowser();
}

}  // namespace velmora
