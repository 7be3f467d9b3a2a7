#include "platform/chromium/process_group.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace velmora::chromium {

namespace {

// The kernel's pidfd calls, made directly: the C library's wrappers are
// missing or, in some releases, declared unusable from C++.
int openProcessDescriptor(pid_t process) {
    return static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
}

bool processDescriptorNamesUnreapedProcess(int descriptor) {
    return ::syscall(SYS_pidfd_send_signal, descriptor, 0, nullptr, 0) == 0;
}

}  // namespace

ProcessGroup::ProcessGroup(pid_t leader) : leaderDescriptor_(openProcessDescriptor(leader)) {
    // Without a handle on the leader there is no knowing later whether the
    // number still names its group.
    id_ = leaderDescriptor_ >= 0 ? leader : 0;
}

ProcessGroup::~ProcessGroup() {
    forget();
}

ProcessGroup::ProcessGroup(ProcessGroup&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      leaderDescriptor_(std::exchange(other.leaderDescriptor_, -1)) {}

ProcessGroup& ProcessGroup::operator=(ProcessGroup&& other) noexcept {
    if (this != &other) {
        forget();
        id_ = std::exchange(other.id_, 0);
        leaderDescriptor_ = std::exchange(other.leaderDescriptor_, -1);
    }
    return *this;
}

void ProcessGroup::kill() {
    // A leader that has not been reaped, dead or alive, keeps its number
    // taken, and with it the group's: only then is the group id safe.
    if (id_ > 0 && processDescriptorNamesUnreapedProcess(leaderDescriptor_)) {
        ::kill(-id_, SIGKILL);
    }
    forget();
}

void ProcessGroup::forget() {
    id_ = 0;
    if (leaderDescriptor_ >= 0) {
        ::close(leaderDescriptor_);
        leaderDescriptor_ = -1;
    }
}

}  // namespace velmora::chromium
