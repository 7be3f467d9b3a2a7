#pragma once

// Seam: browser automation.
//
// The web browser that the program drives, reached through the shell's list
// of open browser windows or created anew. A Browser is one browser window
// under automation; holding a shared_ptr to it holds a reference, and
// dropping the last one never closes the browser (only quit() does). Every
// operation throws Failure when the browser cannot be reached or refuses.
// Events are delivered on the user-interface thread, possibly while another
// call into the browser is waiting for its answer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace velmora {

// The kinds of the browser's failures, by the names the drivers use.
inline constexpr FailureKind kCannotCreateObject = FailureKind::CannotCreateBrowser;
inline constexpr FailureKind kAutomationError = FailureKind::AutomationError;
inline constexpr FailureKind kBrowserUnavailable = FailureKind::BrowserUnavailable;

class Browser;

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
    // A page asks to open a new window. `newWindow` may name it; the window
    // opens when `cancel` is left false (false) and `newWindow` untouched.
    virtual void onNewWindow(std::shared_ptr<Browser>& newWindow, bool& cancel) = 0;
    // The browser is going away.
    virtual void onQuit() = 0;
};

class Browser {
public:
    virtual ~Browser() = default;

    // The full path of the program hosting the window; a window of the
    // automated browser contains BrowserAutomation::browserMarker().
    virtual std::string fullName() = 0;
    // Starts loading `address`; does not wait for the page.
    virtual void navigate(const std::string& address) = 0;
    // Loads the browser's start page.
    virtual void goHome() = 0;
    virtual bool visible() = 0;
    virtual void setVisible(bool visible) = 0;
    // While true, the browser shows no dialog boxes of its own.
    virtual void setSilent(bool silent) = 0;
    // Closes the browser; onQuit follows.
    virtual void quit() = 0;
    // The id of the browser's own process, by which its windows are found
    // on the desktop; 0 when the browser does not say.
    virtual std::int64_t processId() { return 0; }

    // Connects the subscriber for this browser's events, replacing any
    // other; nullptr disconnects. Never throws.
    virtual void setEvents(BrowserEvents* events) = 0;
};

class BrowserAutomation {
public:
    virtual ~BrowserAutomation() = default;

    // The text by which fullName() tells the automated browser's windows
    // from the windows of other programs. Case counts.
    virtual std::string browserMarker() const = 0;
    // The shell's open windows in a stable order; windows of other programs
    // may be among them.
    virtual std::vector<std::shared_ptr<Browser>> shellWindows() = 0;
    // Starts a new, separate browser with its own window; it may start hidden.
    virtual std::shared_ptr<Browser> createBrowser() = 0;
};

}  // namespace velmora
