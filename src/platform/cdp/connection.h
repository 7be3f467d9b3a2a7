#pragma once

// DevTools protocol messages over a Transport.
// Implements: command ids, answers, error answers as Failure, deadlines,
// events routed by method and session. Does not: know any domain's meaning.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "platform/cdp/transport.h"

namespace velmora::cdp {

using Json = nlohmann::json;

// One DevTools protocol conversation over a transport: numbers commands,
// matches answers to them, turns error answers, malformed answers, silence
// and a closed line into Failure, and routes events by method and session.
// Failure is the only exception it lets out; a message it cannot follow
// (not JSON, an unknown id, fields of the wrong type) is dropped. Held by shared_ptr
// so that a handler may drop the last owner while a message is handled.
class Connection : public std::enable_shared_from_this<Connection>, private TransportListener {
public:
    using EventHandler = std::function<void(const Json& params)>;
    using ResultHandler = std::function<void(const Json& result)>;
    using RefusalHandler = std::function<void(const std::string& reason)>;

    static std::shared_ptr<Connection> create(std::unique_ptr<Transport> transport,
                                              std::chrono::milliseconds answerTimeout);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends a command and waits for its answer; returns its result. An
    // empty `sessionId` addresses the browser itself. A command left
    // unanswered past the deadline closes the connection.
    Json call(const std::string& method, const Json& params = Json::object(),
              const std::string& sessionId = {});
    // Sends a command without waiting; `onResult` runs if it succeeds,
    // `onRefused` with the browser's reason if it answers with an error or
    // an answer that cannot be read. Neither runs when the connection closes
    // first. Throws Failure only when the connection is closed.
    void post(const std::string& method, const Json& params = Json::object(),
              const std::string& sessionId = {}, ResultHandler onResult = {},
              RefusalHandler onRefused = {});

    // Routes the events `method` of `sessionId` (empty: the browser's own)
    // to `handler`, replacing any handler there was; an empty one removes it.
    void on(const std::string& method, const std::string& sessionId, EventHandler handler);
    // Removes every route of `sessionId`, once that session has ended.
    void dropSession(const std::string& sessionId);
    // Runs once when the connection closes, or is given up for silence.
    void onClosed(std::function<void()> handler);

    void setAnswerTimeout(std::chrono::milliseconds timeout) { answerTimeout_ = timeout; }
    bool isClosed() const { return closed_; }
    Transport& transport() { return *transport_; }

private:
    Connection(std::unique_ptr<Transport> transport, std::chrono::milliseconds answerTimeout);
    std::int64_t send(const std::string& method, const Json& params, const std::string& sessionId);
    // The reason an answer gives for its error; empty when it has none.
    static std::string refusal(const Json& answer);

    void onMessage(const std::string& message) override;
    void handle(const std::string& message);
    void onClosed() override;

    std::unique_ptr<Transport> transport_;
    std::chrono::milliseconds answerTimeout_;
    std::int64_t lastId_ = 0;
    bool closed_ = false;
    // Answers awaited by call(), filled in as they arrive.
    std::map<std::int64_t, std::optional<Json>> awaited_;
    struct Posted {
        ResultHandler onResult;
        RefusalHandler onRefused;
    };
    std::map<std::int64_t, Posted> posted_;
    std::map<std::pair<std::string, std::string>, EventHandler> handlers_;
    std::function<void()> closedHandler_;
};

}  // namespace velmora::cdp
