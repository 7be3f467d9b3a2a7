#pragma once

// Helper for the listener owner checks: which listening sockets take a
// connection to 127.0.0.1, and whose they are.
// Implements: the loopback test of an address, the reading of Linux's
// /proc/net/tcp and /proc/net/tcp6 tables (also through Wine, whose
// programs see the host's tables). Does not: read any table itself, or name
// processes.

#include <array>
#include <cstdint>
#include <istream>

namespace velmora::support {

// An IPv4 address in its first 4 bytes, or an IPv6 address; network order.
using AddressBytes = std::array<unsigned char, 16>;

// Whether a listener on this address takes connections to 127.0.0.1:
// 127.0.0.1 and any IPv4 address; any IPv6 address and the IPv4-mapped
// forms of those two.
bool reachesLoopback(const AddressBytes& address, bool ipv6);

struct ListenerCount {
    int ours = 0;
    int others = 0;

    // Something listens, and all of it is ours.
    bool onlyOurs() const { return ours > 0 && others == 0; }
};

// Counts the listeners on `port` that reach loopback in a /proc/net/tcp
// (or, with `ipv6`, tcp6) table: ours when their uid is `ourUid`.
void countTableListeners(std::istream& table, bool ipv6, std::uint16_t port, unsigned long ourUid,
                         ListenerCount& count);

}  // namespace velmora::support
