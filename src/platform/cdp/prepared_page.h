#pragma once

// The next page, loading out of sight in the driven window until its switch.
//   [x] a background tab in the window of the page shown (Target.createTarget
//       with background and no new window), made blank first so that its
//       own load is watched from its first request
//   [x] checked to be in that window (Browser.getWindowForTarget): one the
//       browser put elsewhere, among a user's own windows, is closed at once
//   [x] the outcome of its own load so far, for the switch to hand on
//   [x] closed when dropped, whatever it has reached, even a tab the
//       browser makes only after that
//   [ ] show itself or close the page it replaces (RemoteBrowser does)
// Every command is posted, not awaited, so a browser that hangs holds
// nothing up; the switch judges the browser by the page it shows.

#include <memory>
#include <string>

#include "platform/browser_automation.h"
#include "platform/cdp/connection.h"
#include "platform/cdp/page_watch.h"

namespace velmora::cdp {

class PreparedPage {
public:
    // Starts making the page at once. Throws Failure only when the
    // connection is closed.
    PreparedPage(Connection& connection, const std::string& shownTargetId, std::string address);
    // Closes the tab without waiting, unless it has been handed over.
    ~PreparedPage();
    PreparedPage(const PreparedPage&) = delete;
    PreparedPage& operator=(const PreparedPage&) = delete;

    const std::string& address() const;
    // The tab's target once the browser has made it; empty before.
    const std::string& targetId() const;
    // The tab is in the window and loading the address.
    bool ready() const;
    // Why the page could not be made; empty while nothing went wrong.
    std::string trouble() const;

    // What the switch takes over: the tab, its session and the watch on its
    // load. The page is no longer this one's to close.
    struct Handover {
        std::string targetId;
        std::string sessionId;
        std::unique_ptr<PageWatch> watch;
    };
    // Only when ready().
    Handover handOver();
    // Tells `events` how the page's own load has gone so far, if it has.
    void tellOutcome(PageEvents& events) const;
    // Closes the tab and waits for the browser to confirm, for up to the
    // connection's answer deadline. Never throws.
    void close();

private:
    struct State;
    void make(const std::string& shownTargetId);

    Connection& connection_;
    // Shared with the answers still awaited, which may come after this is gone.
    std::shared_ptr<State> state_;
};

}  // namespace velmora::cdp
