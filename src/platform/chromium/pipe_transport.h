#pragma once

// Qt backend of cdp::Transport for a browser started with
// --remote-debugging-pipe: NUL-terminated JSON messages over one end of a
// socket pair whose other end the browser holds as its descriptors 3 and 4.
// Implements:
//   [x] framing, sending, closing, waiting in the event loop
//   [x] hanging up on a message beyond cdp::kMaxMessageBytes
//   [ ] start the browser (StartedBrowser does)

#include <QByteArray>
#include <memory>

#include "platform/chromium/event_loop_transport.h"

class QLocalSocket;

namespace velmora::chromium {

class PipeTransport : public EventLoopTransport {
public:
    // Takes over `socketDescriptor`, a connected stream socket.
    explicit PipeTransport(int socketDescriptor);
    ~PipeTransport() override;
    PipeTransport(const PipeTransport&) = delete;
    PipeTransport& operator=(const PipeTransport&) = delete;

    void send(const std::string& message) override;

    // Hangs up now and gives the descriptor back to the system.
    void close();

private:
    void readMessages();

    QLocalSocket* socket_;
    QByteArray received_;
    // Expires with this object, which a listener may destroy mid-message.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>();
};

}  // namespace velmora::chromium
