#pragma once

// The browser seam (Browser) for a Chromium-family browser over the
// DevTools protocol.
//   [x] a window per page target: show (Page.navigate, not awaited), the
//       start page (the New Tab page), visible (shown unless minimized),
//       dialogs suppressed (every JavaScript dialog is dismissed), quit
//       (Browser.close), the onQuit event
//   [x] the next page prepared out of sight in the same window
//       (PreparedPage), shown at its switch (Target.activateTarget) in
//       place of the page before, which is closed; the window then stands
//       for the page it shows
//   [x] what the page of a subscribed window did: its own document loaded
//       or failed (Network), its renderer crashed (Inspector, Target) or
//       the page went while other pages stay
//   [ ] start or find browsers (the driver does), or wait for pages

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser_automation.h"
#include "platform/cdp/connection.h"
#include "platform/cdp/page_tracker.h"
#include "platform/cdp/page_watch.h"
#include "platform/cdp/prepared_page.h"

namespace velmora::cdp {

class PageWindow;

// One Chromium-family browser reached over one DevTools connection: its
// page windows, its dialogs, its end. It raises the browser events to the
// subscribers of its windows: onQuit when the connection closes, the
// process ends (goneAway) or its last page closes.
class RemoteBrowser : public std::enable_shared_from_this<RemoteBrowser> {
public:
    static std::shared_ptr<RemoteBrowser> create(std::shared_ptr<Connection> connection);
    ~RemoteBrowser();
    RemoteBrowser(const RemoteBrowser&) = delete;
    RemoteBrowser& operator=(const RemoteBrowser&) = delete;

    // Asks the browser who it is and starts following its pages. Throws
    // Failure when it does not answer.
    void start();
    // The browser's process has ended, as its owner saw.
    void goneAway();
    bool isGone() const { return gone_; }
    // Throws Failure when the browser has gone or its line has closed.
    void requireAnswering() const;

    // A window for each open page: the one shown here last first, so that
    // a browser found again is driven where it was, then the others in the
    // order the browser reported them.
    std::vector<std::shared_ptr<Browser>> windows();
    // Waits until the browser shows at least one page.
    std::shared_ptr<Browser> firstWindow(std::chrono::milliseconds timeout);

    std::int64_t processId();
    std::string pageUrl(const std::string& targetId) const;
    void navigate(const std::string& targetId, const std::string& address);
    bool visible(const std::string& targetId);
    void setVisible(const std::string& targetId, bool visible);
    void suppressDialogs();
    // Shows `prepared` in `window` in place of the page it shows, and
    // closes that page. Throws Failure when the browser cannot be reached;
    // a refusal comes back as trouble, with nothing shown.
    PreparedSwitch showPrepared(PageWindow& window, PreparedPage& prepared);
    Connection& connection() { return *connection_; }
    // Asks the browser to close; its answer is not awaited, so a browser
    // that stopped answering holds nobody up.
    void close();
    // As close(), but never throws: a browser that has gone is left alone.
    void requestClose();
    // Lets messages arrive until the browser has gone, for up to `timeout`.
    void awaitGone(std::chrono::milliseconds timeout);
    // How long a command may wait for its answer from now on.
    void setAnswerTimeout(std::chrono::milliseconds timeout);

    void subscribe(PageWindow& window, BrowserEvents* events);

private:
    explicit RemoteBrowser(std::shared_ptr<Connection> connection);
    // Asks once for the browser's process.
    void learnProcess();
    std::shared_ptr<Browser> window(const std::string& targetId);
    // Dismisses every dialog of the page from now on.
    void silence(const std::string& sessionId);
    void pageCreated(const PageInfo& page);
    void pageDestroyed(const std::string& targetId, bool lastPage);
    // Follows what the page does from now on, for its subscribers.
    void watch(const std::string& targetId);
    // Hands what `watch` sees of the page to the page's subscribers.
    void relay(const std::string& targetId, PageWatch& watch);
    // Tells the subscribers of the page's windows what it did.
    void raisePageEvent(std::string targetId, const std::function<void(PageEvents&)>& raise);
    Json windowFor(const std::string& targetId);
    bool subscribed(const PageWindow* window) const;

    std::shared_ptr<Connection> connection_;
    PageTracker pages_;
    std::optional<std::int64_t> processId_;
    bool silent_ = false;
    bool gone_ = false;
    // The page shown here last: navigated, or prepared and then shown.
    std::string lastShown_;
    struct Subscription {
        PageWindow* window;
        BrowserEvents* events;
    };
    // Calls `tell` for each subscription still there when its turn comes.
    void tellSubscribers(const std::function<void(const Subscription&)>& tell);
    std::vector<Subscription> subscriptions_;
    std::map<std::string, std::unique_ptr<PageWatch>> watches_;
};

// A page window of a remote browser, as the browser seam sees it.
class PageWindow : public Browser {
public:
    PageWindow(std::shared_ptr<RemoteBrowser> browser, std::string targetId);
    ~PageWindow() override;

    // The page target shown, which a switch to a prepared page changes.
    const std::string& targetId() const { return targetId_; }
    // The address the page shows now, as the browser last reported it.
    std::string locationUrl() const;

    void show(const std::string& address) override;
    void showStartPage() override;
    bool visible() override;
    void setVisible(bool visible) override;
    void suppressDialogs() override;
    void quit() override;
    std::int64_t processId() override;
    void prepare(const std::string& address) override;
    PreparedSwitch showPrepared(const std::string& address) override;
    void dropPrepared() override;
    void setEvents(BrowserEvents* events) override;

private:
    friend class RemoteBrowser;

    std::shared_ptr<RemoteBrowser> browser_;
    std::string targetId_;
    std::unique_ptr<PreparedPage> prepared_;
};

// Chromium's start page in a profile of its own: the New Tab page.
inline constexpr const char* kStartPage = "chrome://newtab/";

}  // namespace velmora::cdp
