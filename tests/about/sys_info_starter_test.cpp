/*
 * Runs the start of the system information viewer against fakes and compares one shared log, which
 * shows the order: lookup first, then the start, then a message if either fails. The fixture
 * begins with no path and no startable program, so a test sets just what its case needs.
 */
#include "about/sys_info_starter.h"

#include <gtest/gtest.h>

#include "support/fake_dialogs.h"
#include "support/fake_processes.h"
#include "support/fake_sys_info_viewer.h"

namespace velmora {
namespace {

using Calls = std::vector<std::string>;

const std::string kProgram = "/usr/bin/hardinfo";
const std::string kMessage = std::string("messageBox ") + kSysInfoUnavailable;

class StartSysInfo : public testing::Test {
protected:
    fake::CallLog log;
    fake::FakeSysInfoViewer viewer{log};
    fake::FakeProcesses processes{log};
    fake::FakeDialogs dialogs{log};

    void run() { startSysInfo(viewer, processes, dialogs); }
};

TEST_F(StartSysInfo, StartsTheViewerTheSystemNames) {
    viewer.path = kProgram;
    processes.startablePrograms = {kProgram};

    run();

    EXPECT_EQ(processes.startedPrograms, (Calls{kProgram}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(log.calls(), (Calls{"sysInfoProgram", "startProgram " + kProgram}));
}

TEST_F(StartSysInfo, AViewerThatFailsToStartShowsTheMessage) {
    // Nothing is listed as startable, so the start fails although the lookup gave a path.
    viewer.path = kProgram;

    run();

    EXPECT_EQ(dialogs.messages, (Calls{kSysInfoUnavailable}));
    EXPECT_EQ(log.calls(), (Calls{"sysInfoProgram", "startProgram " + kProgram, kMessage}));
}

TEST_F(StartSysInfo, AnEmptyPathIsStartedAndFailsLikeAnyOther) {
    // An empty path still counts as found, unlike the unset path of the next test.
    viewer.path = "";

    run();

    EXPECT_EQ(log.calls(), (Calls{"sysInfoProgram", "startProgram ", kMessage}));
}

TEST_F(StartSysInfo, NoViewerShowsTheMessageAndStartsNothing) {
    run();

    EXPECT_TRUE(processes.startedPrograms.empty());
    EXPECT_EQ(log.calls(), (Calls{"sysInfoProgram", kMessage}));
}

TEST_F(StartSysInfo, AFailedLookupShowsTheMessageAndStartsNothing) {
    // This path would start if it were used, so an empty list of started programs proves that the
    // failure wins.
    viewer.path = kProgram;
    processes.startablePrograms = {kProgram};
    viewer.failure = Failure(FailureKind::InvalidArgument, "Invalid procedure call or argument");

    run();

    EXPECT_TRUE(processes.startedPrograms.empty());
    EXPECT_EQ(log.calls(), (Calls{"sysInfoProgram", kMessage}));
}

}  // namespace
}  // namespace velmora
