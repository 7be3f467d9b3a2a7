#pragma once

// What one page's own loads and its renderer did, over the page's session.
//   [x] the main frame's document: its HTTP status, or the network error
//       that kept it away
//   [x] the renderer's crash
//   [ ] look at any request but the main frame's documents (one type check
//       each), or keep response bodies
//   [ ] decide what to do about trouble (the core's PageHealer does)

#include <functional>
#include <string>

#include "platform/browser_automation.h"
#include "platform/cdp/connection.h"

namespace velmora::cdp {

// Follows one page target through the Network and Inspector domains of its
// flat session. In Chromium the main frame's id is its page target's id,
// which tells the page's own document from those of its inner frames.
// Events with missing or odd fields are ignored.
class PageWatch {
public:
    PageWatch(Connection& connection, std::string targetId);
    ~PageWatch();
    PageWatch(const PageWatch&) = delete;
    PageWatch& operator=(const PageWatch&) = delete;

    // Routes the page's events here and asks the browser for them, without
    // waiting. Throws Failure only when the connection is closed.
    void start(const std::string& sessionId);

    std::function<void()> onLoaded;
    std::function<void(const PageTrouble&)> onLoadFailed;
    std::function<void()> onCrashed;

private:
    void requestSent(const Json& params);
    void responseReceived(const Json& params);
    void loadingFailed(const Json& params);
    bool isMainDocument(const Json& params) const;

    Connection& connection_;
    std::string targetId_;
    std::string sessionId_;
    // The request of the main frame's latest document: a failed load names
    // only its request, not its frame.
    std::string mainRequestId_;
};

}  // namespace velmora::cdp
