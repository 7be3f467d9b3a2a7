#pragma once

// The page targets of one browser, followed through target discovery.
// Implements: the ordered page list, flat sessions per page.
// Does not: look at targets of other kinds (workers, browser UI).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/cdp/connection.h"

namespace velmora::cdp {

// One page target: a tab or window showing a web page.
struct PageInfo {
    std::string targetId;
    std::string url;
};

// Keeps the list of a browser's pages current through target discovery,
// in the order the browser first reported them, and attaches to pages on
// demand (one flat session per page).
class PageTracker {
public:
    explicit PageTracker(Connection& connection);
    ~PageTracker();
    PageTracker(const PageTracker&) = delete;
    PageTracker& operator=(const PageTracker&) = delete;

    // Starts discovery; the pages open now are known when it returns.
    void start();

    const std::vector<PageInfo>& pages() const { return pages_; }
    const PageInfo* find(const std::string& targetId) const;

    // The session attached to the page, attaching first if need be (waits).
    std::string session(const std::string& targetId);
    // A session attached to the page elsewhere, used for it from now on.
    void adoptSession(const std::string& targetId, const std::string& sessionId) {
        sessions_[targetId] = sessionId;
    }
    // Attaches without waiting, then hands the session to `onSession`.
    void attach(const std::string& targetId, std::function<void(const std::string&)> onSession);

    // Called for each page that appears after start().
    std::function<void(const PageInfo&)> onPageCreated;
    // Called when a page goes; `lastPage` when no page is left.
    std::function<void(const std::string& targetId, bool lastPage)> onPageDestroyed;

private:
    void created(const Json& info, bool announce);
    void changed(const Json& info);
    void destroyed(const std::string& targetId);
    // A session that has ended: no more commands or events for it.
    void forgetSession(const std::string& sessionId);

    Connection& connection_;
    std::vector<PageInfo> pages_;
    std::map<std::string, std::string> sessions_;
    bool started_ = false;
};

}  // namespace velmora::cdp
