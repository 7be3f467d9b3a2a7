#include "platform/support/loopback_listeners.h"

#include <cstring>
#include <sstream>
#include <string>

namespace velmora::support {

namespace {

// The state the tables write for a listening socket.
constexpr const char* kListening = "0A";

// An address as /proc/net/tcp* writes it: 32-bit words in hex, each as the
// kernel holds it in memory; the bytes in network order.
AddressBytes addressBytes(const std::string& hex, bool& valid) {
    AddressBytes bytes{};
    valid = hex.size() == 8 || hex.size() == 32;
    for (std::size_t word = 0; valid && word * 8 < hex.size(); ++word) {
        const std::uint32_t value =
            static_cast<std::uint32_t>(std::stoul(hex.substr(word * 8, 8), nullptr, 16));
        std::memcpy(bytes.data() + word * 4, &value, 4);
    }
    return bytes;
}

}  // namespace

bool reachesLoopback(const AddressBytes& bytes, bool ipv6) {
    static const unsigned char loopback[4] = {127, 0, 0, 1};
    static const unsigned char any4[4] = {0, 0, 0, 0};
    if (!ipv6) {
        return std::memcmp(bytes.data(), loopback, 4) == 0 ||
               std::memcmp(bytes.data(), any4, 4) == 0;
    }
    static const unsigned char any6[16] = {};
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    // An IPv6 wildcard listener may take IPv4 connections too.
    return std::memcmp(bytes.data(), any6, 16) == 0 ||
           (std::memcmp(bytes.data(), mapped, 12) == 0 &&
            (std::memcmp(bytes.data() + 12, loopback, 4) == 0 ||
             std::memcmp(bytes.data() + 12, any4, 4) == 0));
}

void countTableListeners(std::istream& table, bool ipv6, std::uint16_t port, unsigned long ourUid,
                         ListenerCount& count) {
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits;
        unsigned long uid = 0;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >>
              uid) ||
            state != kListening) {
            continue;
        }
        const auto colon = local.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        bool valid = false;
        try {
            const auto bytes = addressBytes(local.substr(0, colon), valid);
            const auto localPort = std::stoul(local.substr(colon + 1), nullptr, 16);
            if (!valid || localPort != port || !reachesLoopback(bytes, ipv6)) {
                continue;
            }
        } catch (const std::exception&) {
            // A line that does not read as a table's line is no listener
            // we could reach, but it is one we cannot vouch for.
            ++count.others;
            continue;
        }
        ++(uid == ourUid ? count.ours : count.others);
    }
}

}  // namespace velmora::support
