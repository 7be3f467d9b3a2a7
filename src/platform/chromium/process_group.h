#pragma once

// Linux backend helper: the process group of a browser started here.
// Implements: ending the whole group with one SIGKILL, sent only while
// its leader is known not to have been reaped (checked through a pidfd),
// so the group id cannot name an unrelated group that reused the number.
// Does not: reap anyone (QProcess reaps the leader) or signal twice.

#include <sys/types.h>

namespace velmora::chromium {

class ProcessGroup {
public:
    ProcessGroup() = default;
    // Follows the group that `leader`, a child started in a group of its
    // own, leads.
    explicit ProcessGroup(pid_t leader);
    ~ProcessGroup();
    ProcessGroup(ProcessGroup&& other) noexcept;
    ProcessGroup& operator=(ProcessGroup&& other) noexcept;
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;

    // Sends SIGKILL to the group if its leader is still there, then
    // forgets the group: later calls do nothing.
    void kill();
    // The group id; 0 once killed or when the leader could not be followed.
    pid_t id() const { return id_; }

private:
    void forget();

    pid_t id_ = 0;
    int leaderDescriptor_ = -1;
};

}  // namespace velmora::chromium
