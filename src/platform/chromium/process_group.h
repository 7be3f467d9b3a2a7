#pragma once

// Linux backend helper: the process group of a browser started here.
// Implements:
//   [x] waiting for the leader to end without reaping it; the leader is
//       watched through a pidfd where the kernel has them (Linux 5.3 and
//       later), else through its status as our child
//   [x] ending the whole group with one SIGKILL, sent only while its leader
//       is known not to have been reaped, so the group id cannot name an
//       unrelated group that reused the number
//   [x] waiting until no member of the group runs
//   [ ] reap anyone (QProcess reaps the leader) or signal twice

#include <sys/types.h>

#include <chrono>

namespace velmora::chromium {

class ProcessGroup {
public:
    // How the leader is known to be unreaped.
    enum class LeaderWatch {
        // A pidfd on the leader: sound whoever reaps it.
        ProcessDescriptor,
        // A look at the leader's status as our child (waitid without
        // reaping) just before the signal.
        ChildStatus,
    };

    ProcessGroup() = default;
    // Follows the group that `leader`, a child started in a group of its
    // own, leads; through a pidfd, or its child status where the kernel
    // offers no pidfd.
    explicit ProcessGroup(pid_t leader);
    // Follows it the way given; a pidfd that cannot be had leaves the
    // group unfollowed.
    ProcessGroup(pid_t leader, LeaderWatch watch);
    ~ProcessGroup();
    ProcessGroup(ProcessGroup&& other) noexcept;
    ProcessGroup& operator=(ProcessGroup&& other) noexcept;
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;

    // Waits up to `timeout` for the leader to end; true once it has. The
    // leader is left unreaped, so its group can still be ended.
    bool waitForLeader(std::chrono::milliseconds timeout) const;
    // Sends SIGKILL to the group if its leader is still there, then
    // forgets the group: later calls do nothing.
    void kill();
    // As kill(), then waits up to `timeout` until no member of the group
    // runs any more; true when none does. Call it before the leader is
    // reaped. False when the group was no longer followed: then nobody
    // knows what of it still runs.
    bool killAndWait(std::chrono::milliseconds timeout);
    // The group id; 0 once killed or when the leader could not be followed.
    pid_t id() const { return id_; }

private:
    bool leaderUnreaped() const;
    void forget();

    pid_t id_ = 0;
    LeaderWatch watch_ = LeaderWatch::ProcessDescriptor;
    int leaderDescriptor_ = -1;
};

}  // namespace velmora::chromium
