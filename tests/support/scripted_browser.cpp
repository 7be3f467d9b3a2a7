/*
 * Plays the browser's end of a DevTools connection from a single queue. send() works out the
 * answer at once but only queues it, next to any events, and waitUntil() hands the messages to the
 * listener in order, so a caller hears nothing until it waits. Closing has two stages: a request
 * sets closing_, and closed_ follows in a wait once the queue is empty.
 */
#include "support/scripted_browser.h"

#include <algorithm>

namespace velmora::test {

std::vector<Json> ScriptedBrowser::sentWith(const std::string& method) const {
    std::vector<Json> matching;
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(matching),
                 [&](const Json& command) { return command["method"] == method; });
    return matching;
}

void ScriptedBrowser::event(const std::string& method, Json params, const std::string& sessionId) {
    Json message = {{"method", method}, {"params", std::move(params)}};
    if (!sessionId.empty()) {
        message["sessionId"] = sessionId;
    }
    inbox_.push_back(message.dump());
}

Json ScriptedBrowser::targetInfo(const Page& page) const {
    Json info = {{"targetId", page.targetId}, {"type", "page"}, {"url", page.url}};
    if (!page.openerId.empty()) {
        info["openerId"] = page.openerId;
    }
    return info;
}

void ScriptedBrowser::openPage(const Page& page) {
    pages.push_back(page);
    event("Target.targetCreated", {{"targetInfo", targetInfo(page)}});
}

void ScriptedBrowser::closePage(const std::string& targetId) {
    std::erase_if(pages, [&](const Page& page) { return page.targetId == targetId; });
    event("Target.targetDestroyed", {{"targetId", targetId}});
}

void ScriptedBrowser::hangUp() {
    closing_ = true;
}

void ScriptedBrowser::deliverAll() {
    // A condition that is never true keeps the wait going until the queue is empty, so a pending
    // hang-up is completed here too.
    waitUntil([] { return false; }, {});
}

void ScriptedBrowser::send(const std::string& message) {
    if (closed_) {
        return;
    }
    const Json command = Json::parse(message);
    // Recorded before answering, so refused and unanswered commands also show up in sentWith().
    sent.push_back(command);
    answer(command);
}

void ScriptedBrowser::answer(const Json& command) {
    const std::string method = command["method"];
    // Leaving here skips the side effects as well: an unanswered Target.createTarget makes no
    // page.
    if (unanswered.count(method) > 0) {
        return;
    }
    Json reply = {{"id", command["id"]}};
    if (command.contains("sessionId")) {
        reply["sessionId"] = command["sessionId"];
    }
    // The command must carry "params", even if empty, because a const Json may not be indexed by a
    // missing key.
    const Json& params = command["params"];
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const Page& p) {
        return p.targetId == params.value("targetId", std::string());
    });
    Json result = Json::object();
    if (method == "Browser.getVersion") {
        result = {{"product", "Chrome/156.0.8078.149"}};
    } else if (method == "SystemInfo.getProcessInfo") {
        result = {{"processInfo",
                   {{{"type", "renderer"}, {"id", 7}}, {{"type", "browser"}, {"id", kProcessId}}}}};
    } else if (method == "Target.setDiscoverTargets") {
        // These events are queued ahead of the command's own reply, which is added at the end.
        for (const auto& known : pages) {
            event("Target.targetCreated", {{"targetInfo", targetInfo(known)}});
        }
    } else if (method == "Target.attachToTarget" && page != pages.end()) {
        result = {{"sessionId", "session-" + page->targetId}};
    } else if (method == "Target.getTargetInfo" && page != pages.end()) {
        result = {{"targetInfo", targetInfo(*page)}};
    } else if (method == "Browser.getWindowForTarget" && page != pages.end()) {
        result = {{"windowId", inOtherWindow.count(page->targetId) > 0 ? 8 : 7},
                  {"bounds", {{"windowState", windowState}}}};
    } else if (method == "Target.createTarget" && refused.count(method) == 0) {
        const Page made{"made-" + std::to_string(++made_), params.value("url", ""), ""};
        result = {{"targetId", made.targetId}};
        reply["result"] = result;
        // The reply goes in before the event, so the sender learns the id "made-1" before that
        // page is announced. Returning early avoids a second reply.
        inbox_.push_back(reply.dump());
        openPage(made);
        return;
    } else if (method == "Target.closeTarget" && page != pages.end()) {
        result = {{"success", true}};
        // A copy, because closePage() erases the element that page points to while still comparing
        // against the id.
        const std::string closed = page->targetId;
        reply["result"] = result;
        inbox_.push_back(reply.dump());
        closePage(closed);
        return;
    } else if (method == "Browser.close") {
        closing_ = true;
    }
    const bool unknownTarget = params.contains("targetId") && page == pages.end();
    // Odd answers take precedence over refusals. Merging them in keeps the reply's id and
    // sessionId unless they are overridden, so the sender can still match it.
    if (const auto odd = oddAnswers.find(method); odd != oddAnswers.end()) {
        reply.update(odd->second);
    } else if (refused.count(method) > 0 || unknownTarget) {
        reply["error"] = {{"code", -32000}, {"message", "No target with given id found"}};
    } else {
        reply["result"] = result;
    }
    inbox_.push_back(reply.dump());
}

bool ScriptedBrowser::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds) {
    // A listener may destroy this transport while it handles a message.
    const std::weak_ptr<bool> alive = alive_;
    while (!done()) {
        if (inbox_.empty()) {
            if (closing_ && !closed_) {
                // Set before the callback, so isClosed() is already true inside onClosed() and a
                // nested wait cannot report the closing twice.
                closed_ = true;
                if (listener_ != nullptr) {
                    listener_->onClosed();
                }
                if (alive.expired()) {
                    return false;
                }
                // Checks done() once more, as onClosed() may have fulfilled it; if not, the next
                // pass returns false.
                continue;
            }
            return false;
        }
        const std::string message = inbox_.front();
        // Removed before delivery, so a listener that waits again from inside onMessage()
        // continues with the next message.
        inbox_.pop_front();
        if (listener_ != nullptr) {
            listener_->onMessage(message);
        }
        // Once the transport is gone, neither its members nor done() may be touched, so the wait
        // ends here.
        if (alive.expired()) {
            return false;
        }
    }
    return true;
}

}  // namespace velmora::test
