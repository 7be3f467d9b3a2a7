#pragma once

// Linux backend helper: whose is the socket listening on a loopback port.
// Implements: reading /proc/net/tcp and /proc/net/tcp6 of this process's
// network namespace. Does not: name processes, or see listeners of other
// network namespaces (they cannot be reached from here either).

#include <cstdint>

namespace velmora::chromium {

// True when something listens where a connection to 127.0.0.1:`port` goes
// (127.0.0.1, any IPv4 address, or any IPv6 address) and every such
// listening socket belongs to this process's user.
bool loopbackListenerIsOurs(std::uint16_t port);

}  // namespace velmora::chromium
