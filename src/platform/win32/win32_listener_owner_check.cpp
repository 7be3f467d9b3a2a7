/*
 * Decides whether a loopback port is listened on by our own user. The system's TCP tables are read
 * into raw buffers, flattened into one list of listeners, filtered by port and address, and
 * counted by comparing the SID of the owning process with ours. When a matching listener has no
 * known owner, the Windows counts are dropped and, under Wine, the host's tables decide instead. A
 * failure to read our own token or the IPv4 table answers false.
 */
#include "platform/win32/win32_listener_owner_check.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace velmora::win32 {

namespace {

// The tables hold a port in network order in the low 16 bits.
std::uint16_t tablePort(DWORD value) {
    // Swaps the two bytes: port 9222 is 0x2406, held as 0x0624, so 0x24 moves up and 0x06 moves
    // down.
    return static_cast<std::uint16_t>(((value & 0xFF) << 8) | ((value >> 8) & 0xFF));
}

// A table as GetExtendedTcpTable fills it, in a buffer of the size it asks.
std::unique_ptr<char[]> readTable(ULONG family) {
    DWORD size = 0;
    std::unique_ptr<char[]> table;
    // The first pass has no buffer and a size of 0, so it only learns the size needed. Later
    // passes retry with that size plus room for 16 rows; a table still outgrowing it after four
    // passes gives null.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD result =
            GetExtendedTcpTable(table.get(), &size, FALSE, family, TCP_TABLE_OWNER_PID_LISTENER, 0);
        if (result == NO_ERROR) {
            return table;
        }
        if (result != ERROR_INSUFFICIENT_BUFFER) {
            return nullptr;
        }
        // Listeners may come while the table is read: a little more room.
        size += 16 * sizeof(MIB_TCP6ROW_OWNER_PID);
        table = std::make_unique<char[]>(size);
    }
    return nullptr;
}

// The TOKEN_USER of a process's token, into `user`.
bool tokenUser(HANDLE process, std::unique_ptr<char[]>& user) {
    HANDLE token = nullptr;
    if (OpenProcessToken(process, TOKEN_QUERY, &token) == FALSE) {
        return false;
    }
    DWORD size = 0;
    // Called without a buffer, this fails but sets the size, which depends on the length of the
    // SID.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user = std::make_unique<char[]>(size > 0 ? size : 1);
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, user.get(), size, &size);
    CloseHandle(token);
    return read;
}

ListenerOwner ownerOf(std::uint32_t processId, PSID ours) {
    // Process 0 has no owner to ask, which is kept apart from a process that refuses: the first
    // may still be settled by the host's tables, the second counts as another user's.
    if (processId == 0) {
        return ListenerOwner::Unknown;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return ListenerOwner::Other;
    }
    std::unique_ptr<char[]> user;
    const bool read = tokenUser(process, user);
    CloseHandle(process);
    if (!read) {
        return ListenerOwner::Other;
    }
    // The SID pointer in TOKEN_USER points into the same buffer, so user must stay alive until the
    // comparison is done.
    const auto* theirs = reinterpret_cast<const TOKEN_USER*>(user.get());
    return EqualSid(theirs->User.Sid, ours) != FALSE ? ListenerOwner::Us : ListenerOwner::Other;
}

bool runsOnWine() {
    // Wine's ntdll exports this function and the one of Windows does not, so its presence tells
    // them apart.
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Under Wine: whether the host's tables show only listeners of our host
// user on the port. Wine maps the host's root to drive Z:.
bool hostTablesSayOurs(std::uint16_t port) {
    std::ifstream status("Z:\\proc\\self\\status");
    std::string line;
    unsigned long realUid = 0;
    unsigned long effectiveUid = 0;
    bool found = false;
    while (std::getline(status, line)) {
        if (line.rfind("Uid:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            // The line holds the real user id first and the effective one second, after a tab that
            // the stream skips. The real id is read only to get past it; the effective one is
            // compared with the tables.
            found = static_cast<bool>(fields >> realUid >> effectiveUid);
            break;
        }
    }
    if (!found) {
        return false;
    }
    support::ListenerCount count;
    for (const bool ipv6 : {false, true}) {
        std::ifstream table(ipv6 ? "Z:\\proc\\net\\tcp6" : "Z:\\proc\\net\\tcp");
        // Both tables add to the same count, so the answer covers IPv4 and IPv6 together.
        support::countTableListeners(table, ipv6, port, effectiveUid, count);
    }
    return count.onlyOurs();
}

}  // namespace

std::vector<TableListener> tableListeners(const MIB_TCPTABLE_OWNER_PID* ipv4,
                                          const MIB_TCP6TABLE_OWNER_PID* ipv6) {
    std::vector<TableListener> listeners;
    for (DWORD row = 0; ipv4 != nullptr && row < ipv4->dwNumEntries; ++row) {
        // The empty braces zero the address, so for IPv4 the bytes after the first four stay zero.
        TableListener listener{
            {}, false, tablePort(ipv4->table[row].dwLocalPort), ipv4->table[row].dwOwningPid};
        // The address is held in network order.
        std::memcpy(listener.address.data(), &ipv4->table[row].dwLocalAddr, 4);
        listeners.push_back(listener);
    }
    for (DWORD row = 0; ipv6 != nullptr && row < ipv6->dwNumEntries; ++row) {
        TableListener listener{
            {}, true, tablePort(ipv6->table[row].dwLocalPort), ipv6->table[row].dwOwningPid};
        std::memcpy(listener.address.data(), ipv6->table[row].ucLocalAddr, 16);
        listeners.push_back(listener);
    }
    return listeners;
}

// Takes ownerOf as a function, so the counting itself makes no system calls. It is asked only
// about listeners that pass the port and address filter. A process that listens on both IPv4 and
// IPv6 is counted twice, which does no harm to a test for other owners.
OwnerCount countOwners(const std::vector<TableListener>& listeners, std::uint16_t port,
                       const std::function<ListenerOwner(std::uint32_t processId)>& ownerOf) {
    OwnerCount owners;
    for (const auto& listener : listeners) {
        if (listener.port != port || !support::reachesLoopback(listener.address, listener.ipv6)) {
            continue;
        }
        switch (ownerOf(listener.processId)) {
            case ListenerOwner::Us:
                ++owners.count.ours;
                break;
            case ListenerOwner::Other:
                ++owners.count.others;
                break;
            case ListenerOwner::Unknown:
                ++owners.unknown;
                break;
        }
    }
    return owners;
}

bool Win32ListenerOwnerCheck::listenerIsOurs(std::uint16_t port) {
    std::unique_ptr<char[]> ourUser;
    if (!tokenUser(GetCurrentProcess(), ourUser)) {
        return false;
    }
    // Points into ourUser, which therefore has to outlive the lambda below.
    const PSID ours = reinterpret_cast<const TOKEN_USER*>(ourUser.get())->User.Sid;
    const auto ipv4 = readTable(AF_INET);
    const auto ipv6 = readTable(AF_INET6);
    if (!ipv4) {
        return false;
    }
    const auto owners =
        countOwners(tableListeners(reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(ipv4.get()),
                                   reinterpret_cast<const MIB_TCP6TABLE_OWNER_PID*>(ipv6.get())),
                    port, [&](std::uint32_t processId) { return ownerOf(processId, ours); });
    if (owners.unknown > 0) {
        // Only Wine leaves a listener without an owner: one of a program of
        // its host system, which the host's own tables know.
        return runsOnWine() && hostTablesSayOurs(port);
    }
    return owners.count.onlyOurs();
}

}  // namespace velmora::win32
