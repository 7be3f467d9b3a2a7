#pragma once

// Seam of the browser driver: whose is the listener on a loopback port.
// Any user of the machine may listen on the conventional DevTools port; the
// favorites' addresses, and control of a browser, go only to our own
// user's. Linux reads /proc/net/tcp* (platform/chromium/); Windows asks the
// TCP table for the owning process and that process's token for its user
// (platform/win32/).

#include <cstdint>

namespace velmora::cdp {

class ListenerOwnerCheck {
public:
    virtual ~ListenerOwnerCheck() = default;

    // True when something listens where a connection to 127.0.0.1:`port`
    // goes and every such listener belongs to this process's user. A
    // listener whose owner cannot be told counts as another user's.
    virtual bool listenerIsOurs(std::uint16_t port) = 0;
};

}  // namespace velmora::cdp
