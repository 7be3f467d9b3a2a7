#include "about/sys_info_starter.h"

#include <gtest/gtest.h>

#include "support/fake_dialogs.h"
#include "support/fake_processes.h"
#include "support/fake_registry.h"

namespace velmora {
namespace {

using Calls = std::vector<std::string>;

constexpr const char* kProgramKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string kOpenProgramKey = "open SOFTWARE\\Microsoft\\Shared Tools\\MSINFO 20019";
const std::string kOpenFolderKey = "open SOFTWARE\\Microsoft\\Shared Tools Location 20019";
const std::string kMessage = std::string("messageBox ") + kSysInfoUnavailable;

const std::string kProgram = "C:\\PROGRA~1\\COMMON~1\\MSINFO\\MSINFO32.EXE";
const std::string kFolder = "C:\\Windows\\System32";
const std::string kFolderProgram = kFolder + "\\MSINFO32.EXE";

std::string withNul(const std::string& text) {
    return text + '\0';
}

class StartSysInfo : public testing::Test {
protected:
    fake::CallLog log;
    fake::FakeRegistry registry{log};
    fake::FakeProcesses processes{log};
    fake::FakeDialogs dialogs{log};

    void run() { startSysInfo(registry, processes, dialogs); }

    // The folder value, naming a folder that holds a program that starts.
    void storeFolderWithMsinfo32() {
        registry.setValue(kFolderKey, "MSINFO", kRegSz, withNul(kFolder));
        processes.existingFiles = {kFolderProgram};
        processes.startablePrograms = {kFolderProgram};
    }

    void TearDown() override { EXPECT_EQ(registry.openKeyCount(), 0) << "a key was left open"; }
};

TEST_F(StartSysInfo, StartsTheStoredProgramAsItIsWithoutLookingForTheFile) {
    registry.setValue(kProgramKey, "PATH", kRegSz, withNul(kProgram));
    processes.startablePrograms = {kProgram};

    run();

    EXPECT_EQ(processes.startedPrograms, (Calls{kProgram}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(log.calls(),
              (Calls{kOpenProgramKey, "query PATH", "close 1", "startProgram " + kProgram}));
}

TEST_F(StartSysInfo, AStoredProgramThatFailsToStartShowsTheMessage) {
    registry.setValue(kProgramKey, "PATH", kRegSz, withNul(kProgram));

    run();

    EXPECT_EQ(dialogs.messages, (Calls{kSysInfoUnavailable}));
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "query PATH", "close 1",
                                  "startProgram " + kProgram, kMessage}));
}

TEST_F(StartSysInfo, AProgramValueOfAnotherTypeCountsAsReadAndStartsAnEmptyPath) {
    registry.setValue(kProgramKey, "PATH", 3, "\x01\x02");
    storeFolderWithMsinfo32();

    run();

    EXPECT_TRUE(processes.startedPrograms.empty());
    EXPECT_EQ(log.calls(),
              (Calls{kOpenProgramKey, "query PATH", "close 1", "startProgram ", kMessage}));
}

TEST_F(StartSysInfo, AnEmptyProgramValueShowsTheMessageWithoutTryingTheFolder) {
    registry.setValue(kProgramKey, "PATH", kRegSz, "");
    storeFolderWithMsinfo32();

    run();

    EXPECT_TRUE(processes.startedPrograms.empty());
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "query PATH", "close 1", kMessage}));
}

TEST_F(StartSysInfo, OnlyTheFolderPresentStartsMsinfo32InIt) {
    storeFolderWithMsinfo32();

    run();

    EXPECT_EQ(processes.startedPrograms, (Calls{kFolderProgram}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "close 0", kOpenFolderKey, "query MSINFO",
                                  "close 1", "startProgram " + kFolderProgram}));
}

TEST_F(StartSysInfo, AProgramValueOver1024BytesCountsAsMissing) {
    registry.setValue(kProgramKey, "PATH", kRegSz, std::string(1025, 'x'));
    storeFolderWithMsinfo32();

    run();

    EXPECT_EQ(processes.startedPrograms, (Calls{kFolderProgram}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StartSysInfo, AFolderWithoutMsinfo32ShowsTheMessageAndStartsNothing) {
    registry.setValue(kFolderKey, "MSINFO", kRegSz, withNul(kFolder));
    processes.startablePrograms = {kFolderProgram};

    run();

    EXPECT_EQ(dialogs.messages, (Calls{kSysInfoUnavailable}));
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "close 0", kOpenFolderKey, "query MSINFO",
                                  "close 1", kMessage}));
}

TEST_F(StartSysInfo, NeitherValueShowsTheMessageAfterBothLookupsInOrder) {
    run();

    EXPECT_EQ(dialogs.messages, (Calls{kSysInfoUnavailable}));
    EXPECT_EQ(log.calls(),
              (Calls{kOpenProgramKey, "close 0", kOpenFolderKey, "close 0", kMessage}));
}

}  // namespace
}  // namespace velmora
