// The process group of a started browser, with real processes: a leader in
// a group of its own and one member, as a browser and its helper. Each case
// runs with both ways of watching the leader: through a pidfd, and through
// its status as our child, as on a kernel without pidfds.

#include "platform/chromium/process_group.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTest>
#include <chrono>
#include <string>

namespace velmora {
namespace {

constexpr int kDeadline = 15000;
constexpr std::chrono::milliseconds kWaitDeadline{kDeadline};

// A process that is gone or a zombie no longer runs.
bool runs(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
}

using LeaderWatch = chromium::ProcessGroup::LeaderWatch;

class ProcessGroupTest : public testing::TestWithParam<LeaderWatch> {
protected:
    // Starts a leader in a group of its own and a member of that group,
    // both waiting to be ended; `leaderExits` lets the leader end at once.
    void startGroup(bool leaderExits) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        leader = fork();
        ASSERT_GE(leader, 0);
        if (leader == 0) {
            setpgid(0, 0);
            const pid_t child = fork();
            if (child == 0) {
                pause();
                _exit(0);
            }
            [[maybe_unused]] const auto written = write(ends[1], &child, sizeof child);
            if (leaderExits) {
                _exit(0);
            }
            pause();
            _exit(0);
        }
        close(ends[1]);
        ASSERT_EQ(read(ends[0], &member, sizeof member), static_cast<ssize_t>(sizeof member));
        close(ends[0]);
        // The group must exist before it is followed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return getpgid(member) == leader; }, kDeadline));
    }

    ~ProcessGroupTest() override {
        for (const pid_t pid : {member, leader}) {
            if (pid > 0) {
                kill(pid, SIGKILL);
            }
        }
        if (leader > 0) {
            waitpid(leader, nullptr, 0);
        }
    }

    pid_t leader = 0;
    pid_t member = 0;
};

TEST_P(ProcessGroupTest, EndsTheLeaderAndItsMembersOnceAndThenForgetsTheGroup) {
    startGroup(false);
    chromium::ProcessGroup group(leader, GetParam());
    EXPECT_EQ(group.id(), leader);

    group.kill();

    int status = 0;
    ASSERT_EQ(waitpid(leader, &status, 0), leader);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    leader = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runs(member); }, kDeadline));
    EXPECT_EQ(group.id(), 0);
    group.kill();
}

TEST_P(ProcessGroupTest, IsNotSignalledOnceItsLeaderHasBeenReaped) {
    startGroup(true);
    chromium::ProcessGroup group(leader, GetParam());
    ASSERT_EQ(waitpid(leader, nullptr, 0), leader);
    leader = 0;

    // The number may name another group by now: nothing is sent to it.
    group.kill();

    EXPECT_TRUE(runs(member));
    EXPECT_EQ(group.id(), 0);
}

TEST_P(ProcessGroupTest, ALeaderThatEndedButIsNotReapedStillLetsItsGroupBeEnded) {
    startGroup(true);
    chromium::ProcessGroup group(leader, GetParam());

    EXPECT_TRUE(group.waitForLeader(kWaitDeadline));
    EXPECT_TRUE(runs(member));

    // Neither the ended leader nor the member ended meanwhile runs on.
    EXPECT_TRUE(group.killAndWait(kWaitDeadline));
    EXPECT_FALSE(runs(member));
    int status = 0;
    ASSERT_EQ(waitpid(leader, &status, 0), leader);
    leader = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(group.id(), 0);
}

TEST_P(ProcessGroupTest, WaitingForALeaderThatRunsOnEndsAtItsDeadlineAndThenTheGroupIsEnded) {
    startGroup(false);
    chromium::ProcessGroup group(leader, GetParam());

    EXPECT_FALSE(group.waitForLeader(std::chrono::milliseconds(50)));

    // The leader waits for its reaper meanwhile: it runs no more.
    EXPECT_TRUE(group.killAndWait(kWaitDeadline));
    EXPECT_FALSE(runs(member));
    int status = 0;
    ASSERT_EQ(waitpid(leader, &status, 0), leader);
    leader = 0;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_P(ProcessGroupTest, OnceItsLeaderHasBeenReapedNothingIsKnownOfTheGroup) {
    startGroup(true);
    chromium::ProcessGroup group(leader, GetParam());
    ASSERT_EQ(waitpid(leader, nullptr, 0), leader);
    leader = 0;

    EXPECT_FALSE(group.killAndWait(kWaitDeadline));

    EXPECT_TRUE(runs(member));
}

TEST_P(ProcessGroupTest, IsNotFollowedWhenItsLeaderIsAlreadyReaped) {
    startGroup(true);
    const pid_t reaped = leader;
    ASSERT_EQ(waitpid(leader, nullptr, 0), leader);
    leader = 0;

    chromium::ProcessGroup group(reaped, GetParam());

    EXPECT_EQ(group.id(), 0);
    group.kill();
    EXPECT_TRUE(runs(member));
}

INSTANTIATE_TEST_SUITE_P(BothWatches, ProcessGroupTest,
                         testing::Values(LeaderWatch::ProcessDescriptor, LeaderWatch::ChildStatus),
                         [](const testing::TestParamInfo<LeaderWatch>& info) {
                             return info.param == LeaderWatch::ProcessDescriptor
                                        ? std::string("ProcessDescriptor")
                                        : std::string("ChildStatus");
                         });

// Followed the way this kernel allows, the group is ended all the same.
TEST_F(ProcessGroupTest, EndsTheGroupFollowedTheWayTheKernelAllows) {
    startGroup(false);
    chromium::ProcessGroup group(leader);
    EXPECT_EQ(group.id(), leader);

    group.kill();

    ASSERT_EQ(waitpid(leader, nullptr, 0), leader);
    leader = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runs(member); }, kDeadline));
}

}  // namespace
}  // namespace velmora
