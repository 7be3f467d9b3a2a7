#pragma once

// Linux backend of the driver's listener owner check.
// Implements:
//   [x] the listeners of a port that take connections to 127.0.0.1, and
//       their users, from /proc/net/tcp and /proc/net/tcp6 of this
//       process's network namespace
//   [ ] see listeners of other network namespaces (they cannot be reached
//       from here either)

#include "platform/cdp/listener_owner_check.h"

namespace velmora::chromium {

class ProcListenerOwnerCheck : public cdp::ListenerOwnerCheck {
public:
    bool listenerIsOurs(std::uint16_t port) override;
};

}  // namespace velmora::chromium
