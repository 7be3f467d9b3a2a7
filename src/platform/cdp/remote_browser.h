#pragma once

// The browser seam (Browser) for a Chromium-family browser over the
// DevTools protocol. Implements: a window per page target; fullName,
// Navigate2 (Page.navigate, not awaited), GoHome (the New Tab page),
// Visible (shown unless minimized), Silent (every JavaScript dialog is
// dismissed), Quit (Browser.close), and the NewWindow2 and OnQuit events.
// What the page of a subscribed window did: its own document loaded or
// failed (Network), its renderer crashed (Inspector, Target) or the page
// went while other pages stay.
// Does not: start or find browsers (the backends do), or wait for pages.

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

namespace velmora::cdp {

class PageWindow;

// One Chromium-family browser reached over one DevTools connection: its
// page windows, its silence, its end. It raises the browser events to the
// subscribers of its windows: OnQuit when the connection closes, the
// process ends (goneAway) or its last page closes; NewWindow2 when one of
// its pages opens another.
class RemoteBrowser : public std::enable_shared_from_this<RemoteBrowser> {
public:
    // Names the program file that a process runs, or nothing when unknown.
    using ProgramLookup = std::function<std::string(std::int64_t processId)>;

    // fullName() is the program of the browser's process, as `programOf`
    // names it, a blank and the browser's product name.
    static std::shared_ptr<RemoteBrowser> create(std::shared_ptr<Connection> connection,
                                                 ProgramLookup programOf);
    ~RemoteBrowser();
    RemoteBrowser(const RemoteBrowser&) = delete;
    RemoteBrowser& operator=(const RemoteBrowser&) = delete;

    // Asks the browser who it is and starts following its pages. Throws
    // Failure when it does not answer.
    void start();
    // The browser's process has ended, as its owner saw.
    void goneAway();
    bool isGone() const { return gone_; }

    // A window for each open page, in the order the browser reported them.
    std::vector<std::shared_ptr<Browser>> windows();
    // Waits until the browser shows at least one page.
    std::shared_ptr<Browser> firstWindow(std::chrono::milliseconds timeout);

    std::string fullName();
    std::int64_t processId();
    std::string pageUrl(const std::string& targetId) const;
    void navigate(const std::string& targetId, const std::string& address);
    bool visible(const std::string& targetId);
    void setVisible(const std::string& targetId, bool visible);
    void setSilent(bool silent);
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
    RemoteBrowser(std::shared_ptr<Connection> connection, ProgramLookup programOf);
    // Asks once for the browser's process and its program.
    void learnProcess();
    std::shared_ptr<Browser> window(const std::string& targetId);
    void requireAnswering() const;
    // Dismisses every dialog of the page from now on.
    void silence(const std::string& sessionId);
    void pageCreated(const PageInfo& page);
    void pageDestroyed(const std::string& targetId, bool lastPage);
    // Follows what the page does from now on, for its subscribers.
    void watch(const std::string& targetId);
    // Tells the subscribers of the page's windows what it did.
    void raisePageEvent(std::string targetId, const std::function<void(PageEvents&)>& raise);
    Json windowFor(const std::string& targetId);
    bool subscribed(const PageWindow* window) const;

    std::shared_ptr<Connection> connection_;
    PageTracker pages_;
    ProgramLookup programOf_;
    std::optional<std::string> program_;
    std::int64_t processId_ = 0;
    std::string product_;
    bool silent_ = false;
    bool gone_ = false;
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

    const std::string& targetId() const { return targetId_; }
    // The address the page shows now, as the browser last reported it.
    std::string locationUrl() const;

    std::string fullName() override;
    void navigate(const std::string& address) override;
    void goHome() override;
    bool visible() override;
    void setVisible(bool visible) override;
    void setSilent(bool silent) override;
    void quit() override;
    std::int64_t processId() override;
    void setEvents(BrowserEvents* events) override;

private:
    std::shared_ptr<RemoteBrowser> browser_;
    std::string targetId_;
};

// Chromium's start page in a profile of its own: the New Tab page.
inline constexpr const char* kStartPage = "chrome://newtab/";
// What every Chromium-family browser's product name contains.
inline constexpr const char* kProductMarker = "Chrome/";

}  // namespace velmora::cdp
