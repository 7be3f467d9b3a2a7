// The process group of a started browser, with real processes: a leader in
// a group of its own and one member, as a browser and its helper.

#include "platform/chromium/process_group.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTest>

namespace velmora {
namespace {

constexpr int kDeadline = 15000;
constexpr std::chrono::milliseconds kWaitDeadline{kDeadline};

// A process that is gone or a zombie no longer runs.
bool runs(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
}

class ProcessGroupTest : public testing::Test {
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

TEST_F(ProcessGroupTest, EndsTheLeaderAndItsMembersOnceAndThenForgetsTheGroup) {
    startGroup(false);
    chromium::ProcessGroup group(leader);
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

TEST_F(ProcessGroupTest, IsNotSignalledOnceItsLeaderHasBeenReaped) {
    startGroup(true);
    chromium::ProcessGroup group(leader);
    ASSERT_EQ(waitpid(leader, nullptr, 0), leader);
    leader = 0;

    // The number may name another group by now: nothing is sent to it.
    group.kill();

    EXPECT_TRUE(runs(member));
    EXPECT_EQ(group.id(), 0);
}

TEST_F(ProcessGroupTest, ALeaderThatEndedButIsNotReapedStillLetsItsGroupBeEnded) {
    startGroup(true);
    chromium::ProcessGroup group(leader);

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

TEST_F(ProcessGroupTest, WaitingForALeaderThatRunsOnEndsAtItsDeadlineAndThenTheGroupIsEnded) {
    startGroup(false);
    chromium::ProcessGroup group(leader);

    EXPECT_FALSE(group.waitForLeader(std::chrono::milliseconds(50)));

    // The leader waits for its reaper meanwhile: it runs no more.
    EXPECT_TRUE(group.killAndWait(kWaitDeadline));
    EXPECT_FALSE(runs(member));
    int status = 0;
    ASSERT_EQ(waitpid(leader, &status, 0), leader);
    leader = 0;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(ProcessGroupTest, OnceItsLeaderHasBeenReapedNothingIsKnownOfTheGroup) {
    startGroup(true);
    chromium::ProcessGroup group(leader);
    ASSERT_EQ(waitpid(leader, nullptr, 0), leader);
    leader = 0;

    EXPECT_FALSE(group.killAndWait(kWaitDeadline));

    EXPECT_TRUE(runs(member));
}

}  // namespace
}  // namespace velmora
