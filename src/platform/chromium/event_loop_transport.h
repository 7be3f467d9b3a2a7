#pragma once

// What the Qt transports share: a listener told of each message and of the
// end, and waiting in the Qt event loop. Subclasses move the bytes.

#include "platform/cdp/transport.h"

namespace velmora::chromium {

class EventLoopTransport : public cdp::Transport {
public:
    void setListener(cdp::TransportListener* listener) override { listener_ = listener; }
    bool isClosed() const override { return closed_; }
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) override;

protected:
    // Hands one message to the listener, which may destroy this transport.
    void deliver(const std::string& message);
    // Marks the transport closed and tells the listener, once.
    void hungUp();

private:
    cdp::TransportListener* listener_ = nullptr;
    bool closed_ = false;
};

}  // namespace velmora::chromium
