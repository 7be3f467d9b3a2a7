#pragma once

// Win32 backend of the driver's listener owner check.
// Implements:
//   [x] the listeners of a port that take connections to 127.0.0.1, with
//       their owning processes, from the IPv4 and IPv6 TCP tables
//       (GetExtendedTcpTable)
//   [x] each owner's user: the SID in its process token, compared with
//       ours; a process that cannot be asked counts as another user's
//   [x] under Wine, where a listener of a program of the host system has
//       no Windows owner (process 0): the host's own tables
//       (/proc/net/tcp*, through drive Z:) and our host user say whose it is
//   [ ] trust a listener whose owner cannot be told

// The socket headers come before windows.h, and the helper API after both.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
// clang-format on

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/cdp/listener_owner_check.h"
#include "platform/support/loopback_listeners.h"

namespace velmora::win32 {

// How a listener's owning process stands to us.
enum class ListenerOwner { Us, Other, Unknown };

struct TableListener {
    support::AddressBytes address;
    bool ipv6;
    std::uint16_t port;
    std::uint32_t processId;
};

// The listeners in the tables GetExtendedTcpTable gives for
// TCP_TABLE_OWNER_PID_LISTENER; either table may be null.
std::vector<TableListener> tableListeners(const MIB_TCPTABLE_OWNER_PID* ipv4,
                                          const MIB_TCP6TABLE_OWNER_PID* ipv6);

struct OwnerCount {
    support::ListenerCount count;
    // Listeners whose owner cannot be told (counted in neither of the above).
    int unknown = 0;
};

// Counts the listeners on `port` that take connections to 127.0.0.1, by
// what `ownerOf` says of each one's process.
OwnerCount countOwners(const std::vector<TableListener>& listeners, std::uint16_t port,
                       const std::function<ListenerOwner(std::uint32_t processId)>& ownerOf);

class Win32ListenerOwnerCheck : public cdp::ListenerOwnerCheck {
public:
    bool listenerIsOurs(std::uint16_t port) override;
};

}  // namespace velmora::win32
