#include "platform/chromium/process_group.h"

#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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

// Asked once, of our own process: a kernel before 5.3 has no pidfd, and a
// seccomp filter that does not know the call (older container runtimes)
// answers EPERM.
bool kernelHasProcessDescriptors() {
    static const bool has = [] {
        const int descriptor = openProcessDescriptor(::getpid());
        if (descriptor < 0) {
            return errno != ENOSYS && errno != EPERM;
        }
        ::close(descriptor);
        return true;
    }();
    return has;
}

// Our child `process`, running or a zombie, has not been reaped: waitid
// finds it, and WNOWAIT leaves a zombie for its reaper.
bool childUnreaped(pid_t process) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// Our child `process` has ended: it is a zombie, or already reaped.
bool childEnded(pid_t process) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid != 0;
}

constexpr auto kMemberPollInterval = std::chrono::milliseconds(10);

// True when a process of group `group` still runs. One that has ended and
// awaits its reaper runs no code and counts as gone.
bool groupRuns(pid_t group) {
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) {
        return true;
    }
    bool runs = false;
    while (const dirent* entry = ::readdir(processes)) {
        const std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat("/proc/" + name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // pid (comm) state ppid pgrp ...: comm may hold anything, ')' too.
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        pid_t memberOf = 0;
        if (fields >> state >> parent >> memberOf && memberOf == group && state != 'Z' &&
            state != 'X') {
            runs = true;
            break;
        }
    }
    ::closedir(processes);
    return runs;
}

}  // namespace

ProcessGroup::ProcessGroup(pid_t leader)
    : ProcessGroup(leader, kernelHasProcessDescriptors() ? LeaderWatch::ProcessDescriptor
                                                         : LeaderWatch::ChildStatus) {}

ProcessGroup::ProcessGroup(pid_t leader, LeaderWatch watch) : watch_(watch) {
    if (watch == LeaderWatch::ProcessDescriptor) {
        leaderDescriptor_ = openProcessDescriptor(leader);
        // Without a handle on the leader there is no knowing later whether
        // the number still names its group.
        id_ = leaderDescriptor_ >= 0 ? leader : 0;
    } else {
        id_ = childUnreaped(leader) ? leader : 0;
    }
}

ProcessGroup::~ProcessGroup() {
    forget();
}

ProcessGroup::ProcessGroup(ProcessGroup&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      watch_(other.watch_),
      leaderDescriptor_(std::exchange(other.leaderDescriptor_, -1)) {}

ProcessGroup& ProcessGroup::operator=(ProcessGroup&& other) noexcept {
    if (this != &other) {
        forget();
        id_ = std::exchange(other.id_, 0);
        watch_ = other.watch_;
        leaderDescriptor_ = std::exchange(other.leaderDescriptor_, -1);
    }
    return *this;
}

bool ProcessGroup::waitForLeader(std::chrono::milliseconds timeout) const {
    if (id_ <= 0) {
        return false;
    }
    if (watch_ == LeaderWatch::ChildStatus) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!childEnded(id_)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(kMemberPollInterval);
        }
        return true;
    }
    // A pidfd becomes readable when its process ends; that reaps nothing.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd leader{leaderDescriptor_, POLLIN, 0};
    int ready = 0;
    do {
        const auto left = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       deadline - std::chrono::steady_clock::now()),
                                   std::chrono::milliseconds(0));
        ready = ::poll(&leader, 1, static_cast<int>(left.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool ProcessGroup::killAndWait(std::chrono::milliseconds timeout) {
    const pid_t group = id_;
    const bool followed = group > 0 && leaderUnreaped();
    kill();
    if (!followed) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (groupRuns(group)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kMemberPollInterval);
    }
    return true;
}

void ProcessGroup::kill() {
    // A leader that has not been reaped, dead or alive, keeps its number
    // taken, and with it the group's: only then is the group id safe.
    if (id_ > 0 && leaderUnreaped()) {
        ::kill(-id_, SIGKILL);
    }
    forget();
}

bool ProcessGroup::leaderUnreaped() const {
    if (watch_ == LeaderWatch::ProcessDescriptor) {
        return processDescriptorNamesUnreapedProcess(leaderDescriptor_);
    }
    // Without a pidfd, Qt reaps in its SIGCHLD handler, which may run
    // between this look and the signal. The number is then free, but the
    // kernel hands numbers out in turn: it would have to go round all of
    // them in that moment to give this one to a new group.
    return childUnreaped(id_);
}

void ProcessGroup::forget() {
    id_ = 0;
    if (leaderDescriptor_ >= 0) {
        ::close(leaderDescriptor_);
        leaderDescriptor_ = -1;
    }
}

}  // namespace velmora::chromium
