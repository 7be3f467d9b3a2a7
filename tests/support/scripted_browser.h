#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/cdp/connection.h"

namespace velmora::test {

using cdp::Json;

// A DevTools peer in memory: it answers the commands the protocol layer
// sends as a Chromium browser would, records them, and lets a test raise
// events, refuse commands, stay silent or hang up. No time passes: a wait
// that runs out of messages has timed out.
class ScriptedBrowser : public cdp::Transport {
public:
    struct Page {
        std::string targetId;
        std::string url;
        std::string openerId;
    };

    static constexpr std::int64_t kProcessId = 4242;

    std::vector<Page> pages;
    std::string windowState = "normal";
    // Commands answered with an error, and commands never answered.
    std::set<std::string> refused;
    std::set<std::string> unanswered;
    // Commands answered with these fields instead of a result, whatever
    // they hold: {"error": "refused"}, {"result": "x"}...
    std::map<std::string, Json> oddAnswers;
    std::vector<Json> sent;
    // Pages that Target.createTarget makes ("made-1", "made-2"...) and
    // Target.closeTarget closes; those listed here go to another window.
    std::set<std::string> inOtherWindow;

    // The commands sent with this method, in order.
    std::vector<Json> sentWith(const std::string& method) const;

    // Queues an event, as the browser would send it.
    void event(const std::string& method, Json params, const std::string& sessionId = {});
    // A page opens; with an opener, as a window that page asked for.
    void openPage(const Page& page);
    void closePage(const std::string& targetId);
    void hangUp();
    // Queues any text at all as a message.
    void rawMessage(const std::string& text) { inbox_.push_back(text); }
    // Hands every queued message to the listener, as an idle event loop would.
    void deliverAll();

    void setListener(cdp::TransportListener* listener) override { listener_ = listener; }
    void send(const std::string& message) override;
    bool isClosed() const override { return closed_; }
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) override;

private:
    void answer(const Json& command);
    Json targetInfo(const Page& page) const;

    int made_ = 0;
    cdp::TransportListener* listener_ = nullptr;
    std::deque<std::string> inbox_;
    bool closed_ = false;
    bool closing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>();
};

}  // namespace velmora::test
