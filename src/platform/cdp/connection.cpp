/*
 * Turns method calls into numbered protocol messages and sorts what comes back. send() gives each
 * command the next id; call() waits on the transport until handle() has filled its slot in
 * awaited_ or the line closes, while post() leaves its handlers in posted_ for handle() to run
 * when the answer comes. Messages without a whole-number id are taken as events and go to the
 * route stored under their method and session. closed_ is final: once it is set, send() throws.
 */
#include "platform/cdp/connection.h"

#include "platform/browser_automation.h"
#include "platform/cdp/message_fields.h"
#include "platform/failure.h"

namespace velmora::cdp {

std::shared_ptr<Connection> Connection::create(std::unique_ptr<Transport> transport,
                                               std::chrono::milliseconds answerTimeout) {
    // make_shared cannot reach the private constructor. The listener is set only once a shared_ptr
    // owns the object, because onMessage() and onClosed() call shared_from_this(), which throws
    // without an owner.
    std::shared_ptr<Connection> connection(new Connection(std::move(transport), answerTimeout));
    connection->transport_->setListener(connection.get());
    // Read after the listener is set, so a line that had already closed is noticed too. No close
    // handler runs for it: isClosed() and the Failure from send() tell of it.
    connection->closed_ = connection->transport_->isClosed();
    return connection;
}

Connection::Connection(std::unique_ptr<Transport> transport,
                       std::chrono::milliseconds answerTimeout)
    : transport_(std::move(transport)), answerTimeout_(answerTimeout) {}

Connection::~Connection() {
    // The transport is destroyed only after this body, so it is told to let go of its listener
    // first.
    transport_->setListener(nullptr);
}

std::int64_t Connection::send(const std::string& method, const Json& params,
                              const std::string& sessionId) {
    if (closed_) {
        throw Failure(kBrowserUnavailable, "The browser's connection is closed (" + method + ")");
    }
    Json message = {{"id", ++lastId_}, {"method", method}, {"params", params}};
    if (!sessionId.empty()) {
        message["sessionId"] = sessionId;
    }
    std::string text;
    try {
        // dump() throws on bytes that are not UTF-8. The id stays used up, which is harmless: ids
        // need only be unique.
        text = message.dump();
    } catch (const Json::exception&) {
        throw Failure(kAutomationError, method + " carries text that is not UTF-8");
    }
    transport_->send(text);
    return lastId_;
}

Json Connection::call(const std::string& method, const Json& params, const std::string& sessionId) {
    // Events handled while waiting may drop every other owner.
    const auto self = shared_from_this();
    const std::int64_t id = send(method, params, sessionId);
    // A std::map keeps references valid while other entries come and go, so this slot survives
    // calls that handlers make during the wait.
    auto& answer = awaited_[id];
    const bool answered =
        transport_->waitUntil([&] { return answer.has_value() || closed_; }, answerTimeout_);
    // Moved out before the erase, which ends the slot that `answer` refers to. An answer arriving
    // later matches no id and is dropped.
    const std::optional<Json> reply = std::move(answer);
    awaited_.erase(id);
    if (!reply) {
        if (!answered) {
            // A browser that misses its deadline is taken for gone: nothing
            // more is sent to it or waited for.
            onClosed();
        }
        throw Failure(kBrowserUnavailable,
                      answered ? "The browser's connection closed during " + method
                               : "The browser did not answer " + method + " in time");
    }
    if (const std::string reason = refusal(*reply); !reason.empty()) {
        throw Failure(kAutomationError, method + " failed: " + reason);
    }
    const auto result = reply->find("result");
    if (result == reply->end() || !result->is_object()) {
        throw Failure(kAutomationError, "The browser's answer to " + method + " is malformed");
    }
    return *result;
}

void Connection::post(const std::string& method, const Json& params, const std::string& sessionId,
                      ResultHandler onResult, RefusalHandler onRefused) {
    const std::int64_t id = send(method, params, sessionId);
    // With no handler nothing is stored, and the answer is dropped like one with an unknown id.
    if (onResult || onRefused) {
        posted_[id] = {std::move(onResult), std::move(onRefused)};
    }
}

std::string Connection::refusal(const Json& answer) {
    const auto error = answer.find("error");
    if (error == answer.end()) {
        return {};
    }
    return error->is_string() ? error->get<std::string>() : textOr(*error, "message", "no reason");
}

void Connection::on(const std::string& method, const std::string& sessionId, EventHandler handler) {
    if (handler) {
        handlers_[{method, sessionId}] = std::move(handler);
    } else {
        handlers_.erase({method, sessionId});
    }
}

void Connection::dropSession(const std::string& sessionId) {
    std::erase_if(handlers_, [&](const auto& route) { return route.first.second == sessionId; });
}

void Connection::onClosed(std::function<void()> handler) {
    // A handler set after the close never runs: onClosed() returns early by then.
    closedHandler_ = std::move(handler);
}

void Connection::onMessage(const std::string& text) {
    const auto self = shared_from_this();
    // The one place where a message from the browser is handled: whatever
    // it holds, nothing but a dropped message comes of it.
    try {
        handle(text);
    } catch (const Failure&) {
    } catch (const Json::exception&) {
    }
}

void Connection::handle(const std::string& text) {
    // With exceptions off, text that is not JSON gives a discarded value, which is no object
    // either.
    const Json message = Json::parse(text, nullptr, false);
    if (!message.is_object()) {
        return;
    }
    if (const auto id = message.find("id"); id != message.end() && id->is_number_integer()) {
        const auto number = id->get<std::int64_t>();
        if (auto awaited = awaited_.find(number); awaited != awaited_.end()) {
            awaited->second = message;
        } else if (auto posted = posted_.find(number); posted != posted_.end()) {
            // Taken out of the map before either handler runs, since a handler may post again or
            // bring about the close that clears posted_.
            const Posted handlers = std::move(posted->second);
            posted_.erase(posted);
            const auto result = message.find("result");
            if (!message.contains("error") && result != message.end() && result->is_object()) {
                if (handlers.onResult) {
                    handlers.onResult(*result);
                }
            } else if (handlers.onRefused) {
                const std::string reason = refusal(message);
                handlers.onRefused(reason.empty() ? "a malformed answer" : reason);
            }
        }
        return;
    }
    const auto method = message.find("method");
    if (method == message.end() || !method->is_string()) {
        return;
    }
    // An event without a sessionId looks up the empty one, the key of the browser's own events.
    const auto handler = handlers_.find({method->get<std::string>(), textOr(message, "sessionId")});
    if (handler != handlers_.end()) {
        // A copy: the handler may replace itself.
        const EventHandler handleEvent = handler->second;
        handleEvent(objectOr(message, "params"));
    }
}

void Connection::onClosed() {
    if (closed_) {
        return;
    }
    const auto self = shared_from_this();
    // Set first, so that whatever the close handler does finds the connection closed. awaited_ is
    // left alone: a waiting call() still refers into it and wakes on closed_.
    closed_ = true;
    posted_.clear();
    if (closedHandler_) {
        const auto handler = std::move(closedHandler_);
        handler();
    }
}

}  // namespace velmora::cdp
