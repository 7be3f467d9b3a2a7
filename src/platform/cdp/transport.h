#pragma once

// The DevTools protocol's carrier: whole text messages to and from one
// browser. Backends supply it (a pipe to a browser we started, a WebSocket
// to one already running); the protocol layer above it knows no toolkit.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace velmora::cdp {

// The largest message a transport takes in; a peer that sends more is
// hung up on rather than let fill our memory.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{4} * 1024 * 1024;

class TransportListener {
public:
    virtual ~TransportListener() = default;

    // One whole message arrived. The listener may destroy the transport.
    virtual void onMessage(const std::string& message) = 0;
    // The other side went away; no message follows.
    virtual void onClosed() = 0;
};

class Transport {
public:
    virtual ~Transport() = default;

    virtual void setListener(TransportListener* listener) = 0;
    // Sends one whole message; a closed transport drops it.
    virtual void send(const std::string& message) = 0;
    virtual bool isClosed() const = 0;
    // Lets messages (and the program's other events) arrive until `done`
    // holds or `timeout` has passed; returns done().
    virtual bool waitUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds timeout) = 0;
};

}  // namespace velmora::cdp
