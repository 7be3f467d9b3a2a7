#pragma once

// Seam: browser automation.
//
// The web browser that the program drives, found running or created anew.
// A Browser is one browser window under automation; holding a shared_ptr to
// it holds a reference, and dropping the last one never closes the browser
// (only quit() does). Every operation throws Failure when the browser cannot
// be reached or refuses, unless it says otherwise.
// Events are delivered on the user-interface thread, possibly while another
// call into the browser is waiting for its answer.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/failure.h"

namespace velmora {

// The kinds of the browser's failures, by the names the drivers use.
inline constexpr FailureKind kCannotCreateObject = FailureKind::CannotCreateBrowser;
inline constexpr FailureKind kAutomationError = FailureKind::AutomationError;
inline constexpr FailureKind kBrowserUnavailable = FailureKind::BrowserUnavailable;

// Why a page did not load.
enum class PageTroubleKind {
    // The address could not be reached: no answer, a refused connection, an
    // unknown host and the like.
    NetworkError,
    // The server answered with an HTTP error status (400 and above).
    HttpStatus,
};

// What went wrong with the page's own load (its main frame, not the
// pictures, scripts or inner frames it holds).
struct PageTrouble {
    PageTroubleKind kind = PageTroubleKind::NetworkError;
    // The HTTP status for HttpStatus; 0 otherwise.
    int status = 0;
    // The browser's words for a network error, such as
    // "net::ERR_CONNECTION_REFUSED"; empty for HttpStatus.
    std::string error;
};

// What the page in a browser window did. Each has a default that does
// nothing, so a subscriber hears only what it cares about.
class PageEvents {
public:
    virtual ~PageEvents() = default;

    // The page's own document arrived with a status below 400.
    virtual void onPageLoaded() {}
    // The page's own document did not arrive, or arrived with an error status.
    virtual void onPageLoadFailed(const PageTrouble& /*trouble*/) {}
    // The process that drew the page has crashed, or the page has gone
    // while its browser is still there: the window shows no page any more.
    virtual void onRendererCrashed() {}
};

// What a browser tells the one subscriber its holder connected.
class BrowserEvents : public PageEvents {
public:
    // The browser is going away.
    virtual void onQuit() = 0;
};

// What became of the page prepared out of sight when its switch came.
struct PreparedSwitch {
    // The prepared page is on screen now, and the page it replaced is closed.
    bool shown = false;
    // Why a page prepared for this address could not be shown: no page could
    // be made, the browser refused, or it put the page outside the window.
    // Empty when it was shown, or when none had been prepared for it.
    std::string trouble;
};

// One browser window under automation. It shows one page; it may hold one
// more, loading out of sight in the same window, for the next switch. The
// page events its subscriber hears are those of the page it shows.
class Browser {
public:
    virtual ~Browser() = default;

    // Starts loading `address` in the page shown; does not wait for it.
    virtual void show(const std::string& address) = 0;
    // Loads the browser's start page in the page shown.
    virtual void showStartPage() = 0;
    // Shown, not minimized.
    virtual bool visible() = 0;
    virtual void setVisible(bool visible) = 0;
    // From now on the browser shows no dialog boxes of the pages' own.
    virtual void suppressDialogs() = 0;
    // Closes the browser; onQuit follows.
    virtual void quit() = 0;
    // The id of the browser's own process, by which its windows are found
    // on the desktop; 0 when the browser does not say.
    virtual std::int64_t processId() { return 0; }

    // Starts loading `address` out of sight in this window, in place of any
    // page prepared before; does not wait for it. A page that cannot be made
    // is reported by showPrepared(), not here.
    virtual void prepare(const std::string& address) = 0;
    // Shows the page prepared for `address` as it is, loaded or not, and
    // closes the one it replaces; its load's outcome so far reaches the
    // subscriber next. Any other prepared page is closed, and nothing is
    // shown. Throws Failure when the browser cannot be reached.
    virtual PreparedSwitch showPrepared(const std::string& address) = 0;
    // Closes the prepared page, if any, and waits a moment for the browser
    // to confirm. Never throws.
    virtual void dropPrepared() = 0;

    // Connects the subscriber for this browser's events, replacing any
    // other; nullptr disconnects. Never throws.
    virtual void setEvents(BrowserEvents* events) = 0;
};

class BrowserAutomation {
public:
    virtual ~BrowserAutomation() = default;

    // A window of a browser already running that the program may drive:
    // first one of a browser found running, then one of a browser started
    // here that still runs; empty when there is none.
    virtual std::shared_ptr<Browser> runningBrowser() = 0;
    // Starts a new, separate browser with its own window; it may start hidden.
    virtual std::shared_ptr<Browser> createBrowser() = 0;
};

}  // namespace velmora
