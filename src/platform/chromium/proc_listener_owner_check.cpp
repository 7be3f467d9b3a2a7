/*
 * Decides whether a port's listeners belong to the effective user by tallying the IPv4 and IPv6
 * socket tables into one count.
 */
#include "platform/chromium/proc_listener_owner_check.h"

#include <unistd.h>

#include <fstream>

#include "platform/support/loopback_listeners.h"

namespace velmora::chromium {

bool ProcListenerOwnerCheck::listenerIsOurs(std::uint16_t port) {
    support::ListenerCount count;
    for (const bool ipv6 : {false, true}) {
        std::ifstream table(ipv6 ? "/proc/net/tcp6" : "/proc/net/tcp");
        support::countTableListeners(table, ipv6, port, geteuid(), count);
    }
    return count.onlyOurs();
}

}  // namespace velmora::chromium
