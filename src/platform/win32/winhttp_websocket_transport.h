#pragma once

// The DevTools transport over a WinHTTP WebSocket to a browser on this
// machine (127.0.0.1), with no proxy.
// Implements:
//   [x] the upgrade, and whole text messages both ways: a reader thread
//       receives, the user-interface thread is woken through a message-only
//       window and hands each message to the listener
//   [x] the end of the line, however it comes
//   [x] the plain HTTP GET of the browser's /json/version
//   [ ] talk to any host but 127.0.0.1, or use TLS

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/cdp/transport.h"

namespace velmora::win32 {

// The body of a GET of `path` from 127.0.0.1:`port`, when it answers 200
// within `timeout`.
std::optional<std::string> httpGet(std::uint16_t port, const std::string& path,
                                   std::chrono::milliseconds timeout);

class WinHttpWebSocketTransport : public cdp::Transport {
public:
    // Opens ws://127.0.0.1:`port``path`; nullptr when it cannot within `timeout`.
    static std::unique_ptr<WinHttpWebSocketTransport> open(std::uint16_t port,
                                                           const std::string& path,
                                                           std::chrono::milliseconds timeout);
    ~WinHttpWebSocketTransport() override;
    WinHttpWebSocketTransport(const WinHttpWebSocketTransport&) = delete;
    WinHttpWebSocketTransport& operator=(const WinHttpWebSocketTransport&) = delete;

    void setListener(cdp::TransportListener* listener) override { listener_ = listener; }
    void send(const std::string& message) override;
    bool isClosed() const override { return closed_; }
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) override;

    // Hands what the reader thread has received to the listener; the wake
    // window calls it on the user-interface thread.
    void deliverReceived();

    struct Line;

private:
    explicit WinHttpWebSocketTransport(std::shared_ptr<Line> line);
    void hungUp();

    std::shared_ptr<Line> line_;
    cdp::TransportListener* listener_ = nullptr;
    bool closed_ = false;
    // Cleared when this transport is destroyed during a delivery.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::win32
