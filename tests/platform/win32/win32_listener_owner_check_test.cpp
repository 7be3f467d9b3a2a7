// The Win32 listener owner check against tables made here: Wine cannot
// show the owner of a host program's listener, so the check's reading of
// the TCP tables and its verdict are tested on rows of our own.

#include "platform/win32/win32_listener_owner_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace velmora {
namespace {

using win32::ListenerOwner;

constexpr std::uint16_t kPort = 9222;

// A port as the tables hold it: network order in the low 16 bits.
DWORD tablePort(std::uint16_t port) {
    return static_cast<DWORD>(((port & 0xFF) << 8) | (port >> 8));
}

struct Row4 {
    unsigned char address[4];
    std::uint16_t port;
    DWORD processId;
};

// An IPv4 table as GetExtendedTcpTable fills it.
std::vector<char> ipv4Table(const std::vector<Row4>& rows) {
    std::vector<char> buffer(sizeof(MIB_TCPTABLE_OWNER_PID) +
                             rows.size() * sizeof(MIB_TCPROW_OWNER_PID));
    auto* table = reinterpret_cast<MIB_TCPTABLE_OWNER_PID*>(buffer.data());
    table->dwNumEntries = static_cast<DWORD>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        MIB_TCPROW_OWNER_PID& row = table->table[i];
        row.dwState = MIB_TCP_STATE_LISTEN;
        std::memcpy(&row.dwLocalAddr, rows[i].address, 4);
        row.dwLocalPort = tablePort(rows[i].port);
        row.dwOwningPid = rows[i].processId;
    }
    return buffer;
}

std::vector<char> ipv6Table(const unsigned char (&address)[16], DWORD processId) {
    std::vector<char> buffer(sizeof(MIB_TCP6TABLE_OWNER_PID) + sizeof(MIB_TCP6ROW_OWNER_PID));
    auto* table = reinterpret_cast<MIB_TCP6TABLE_OWNER_PID*>(buffer.data());
    table->dwNumEntries = 1;
    std::memcpy(table->table[0].ucLocalAddr, address, 16);
    table->table[0].dwLocalPort = tablePort(kPort);
    table->table[0].dwOwningPid = processId;
    table->table[0].dwState = MIB_TCP_STATE_LISTEN;
    return buffer;
}

// Process 10 is ours, 20 another user's; 0 has no owner that can be told.
ListenerOwner ownerOf(std::uint32_t processId) {
    static const std::map<std::uint32_t, ListenerOwner> owners = {
        {10, ListenerOwner::Us}, {20, ListenerOwner::Other}, {0, ListenerOwner::Unknown}};
    return owners.at(processId);
}

win32::OwnerCount count(const std::vector<Row4>& rows) {
    const auto table = ipv4Table(rows);
    return win32::countOwners(
        win32::tableListeners(reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(table.data()),
                              nullptr),
        kPort, ownerOf);
}

TEST(Win32ListenerOwners, OurOwnListenerOnLoopbackIsOurs) {
    const auto owners = count({{{127, 0, 0, 1}, kPort, 10}});
    EXPECT_TRUE(owners.count.onlyOurs());
    EXPECT_EQ(owners.unknown, 0);
}

TEST(Win32ListenerOwners, AnotherUsersListenerBesideOursMakesThePortNotOurs) {
    const auto owners = count({{{127, 0, 0, 1}, kPort, 10}, {{0, 0, 0, 0}, kPort, 20}});
    EXPECT_FALSE(owners.count.onlyOurs());
    EXPECT_EQ(owners.count.others, 1);
}

TEST(Win32ListenerOwners, ListenersElsewhereOrOnOtherPortsDoNotCount) {
    const auto owners = count({{{127, 0, 0, 1}, kPort, 10},
                               {{192, 168, 1, 2}, kPort, 20},
                               {{127, 0, 0, 1}, kPort + 1, 20}});
    EXPECT_TRUE(owners.count.onlyOurs());
}

TEST(Win32ListenerOwners, NothingListeningIsNotOurs) {
    EXPECT_FALSE(count({}).count.onlyOurs());
}

TEST(Win32ListenerOwners, AListenerWithNoOwnerToTellIsCountedApart) {
    const auto owners = count({{{127, 0, 0, 1}, kPort, 0}});
    EXPECT_EQ(owners.unknown, 1);
    EXPECT_FALSE(owners.count.onlyOurs());
}

TEST(Win32ListenerOwners, AnIpv6WildcardListenerOfAnotherUserCounts) {
    const unsigned char any[16] = {};
    const auto table6 = ipv6Table(any, 20);
    const auto table4 = ipv4Table({{{127, 0, 0, 1}, kPort, 10}});
    const auto owners = win32::countOwners(
        win32::tableListeners(reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(table4.data()),
                              reinterpret_cast<const MIB_TCP6TABLE_OWNER_PID*>(table6.data())),
        kPort, ownerOf);
    EXPECT_EQ(owners.count.ours, 1);
    EXPECT_EQ(owners.count.others, 1);
}

TEST(Win32ListenerOwners, TheRealTablesShowNoListenerOfOursOnAFreePort) {
    // Nothing listens on port 1 here: not ours, and no failure.
    EXPECT_FALSE(win32::Win32ListenerOwnerCheck().listenerIsOurs(1));
}

}  // namespace
}  // namespace velmora
