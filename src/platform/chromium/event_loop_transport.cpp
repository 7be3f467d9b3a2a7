/*
 * Passes messages and the end of the line from a subclass to the listener, if one is set.
 */
#include "platform/chromium/event_loop_transport.h"

#include "platform/linux_support/event_wait.h"

namespace velmora::chromium {

bool EventLoopTransport::waitUntil(const std::function<bool()>& done,
                                   std::chrono::milliseconds timeout) {
    return linux_support::waitUntil(done, timeout);
}

void EventLoopTransport::deliver(const std::string& message) {
    if (listener_ != nullptr) {
        listener_->onMessage(message);
    }
}

void EventLoopTransport::hungUp() {
    if (closed_) {
        return;
    }
    // Set before the listener is told, so a hungUp() reached again from onClosed() returns at
    // once.
    closed_ = true;
    if (listener_ != nullptr) {
        listener_->onClosed();
    }
}

}  // namespace velmora::chromium
