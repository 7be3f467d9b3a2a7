#pragma once

// Qt backend of cdp::Transport for a browser that is already running and
// answers the DevTools protocol: one WebSocket to its browser endpoint.
// Implements:
//   [x] opening with a deadline, text messages, closing, waiting in the
//       event loop
//   [x] hanging up on a message beyond cdp::kMaxMessageBytes
//   [ ] find the endpoint (RunningBrowser does)

#include <QUrl>
#include <memory>

#include "platform/chromium/event_loop_transport.h"

class QWebSocket;

namespace velmora::chromium {

class WebSocketTransport : public EventLoopTransport {
public:
    // Connects to `url`; nullptr when no connection is made within `timeout`.
    static std::unique_ptr<WebSocketTransport> open(const QUrl& url,
                                                    std::chrono::milliseconds timeout);
    ~WebSocketTransport() override;
    WebSocketTransport(const WebSocketTransport&) = delete;
    WebSocketTransport& operator=(const WebSocketTransport&) = delete;

    void send(const std::string& message) override;

private:
    WebSocketTransport();

    QWebSocket* socket_;
};

}  // namespace velmora::chromium
