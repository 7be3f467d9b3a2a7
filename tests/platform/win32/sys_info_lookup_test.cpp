#include "platform/win32/sys_info_lookup.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/failure.h"
#include "support/win32/fake_registry.h"

namespace velmora::win32 {
namespace {

using Calls = std::vector<std::string>;

constexpr const char* kProgramKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string kOpenProgramKey = "open SOFTWARE\\Microsoft\\Shared Tools\\MSINFO 20019";
const std::string kOpenFolderKey = "open SOFTWARE\\Microsoft\\Shared Tools Location 20019";

const std::string kProgram = "C:\\PROGRA~1\\COMMON~1\\MSINFO\\MSINFO32.EXE";
const std::string kFolder = "C:\\Windows\\System32";
const std::string kFolderProgram = kFolder + "\\MSINFO32.EXE";

std::string withNul(const std::string& text) {
    return text + '\0';
}

class LocateSysInfo : public testing::Test {
protected:
    fake::CallLog log;
    fake::FakeRegistry registry{log};
    std::set<std::string> existingFiles;

    std::optional<std::string> run() {
        return locateSysInfo(registry, [this](const std::string& path) {
            log.add("fileExists " + path);
            return existingFiles.count(path) > 0;
        });
    }

    // The folder value, naming a folder that holds MSINFO32.EXE.
    void storeFolderWithMsinfo32() {
        registry.setValue(kFolderKey, "MSINFO", kRegSz, withNul(kFolder));
        existingFiles = {kFolderProgram};
    }

    void TearDown() override { EXPECT_EQ(registry.openKeyCount(), 0) << "a key was left open"; }
};

TEST_F(LocateSysInfo, TakesTheStoredProgramAsItIsWithoutLookingForTheFile) {
    registry.setValue(kProgramKey, "PATH", kRegSz, withNul(kProgram));

    EXPECT_EQ(run(), kProgram);
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "query PATH", "close 1"}));
}

TEST_F(LocateSysInfo, AProgramValueOfAnotherTypeCountsAsReadAndGivesAnEmptyPath) {
    registry.setValue(kProgramKey, "PATH", 3, "\x01\x02");
    storeFolderWithMsinfo32();

    EXPECT_EQ(run(), "");
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "query PATH", "close 1"}));
}

TEST_F(LocateSysInfo, AnEmptyProgramValueFailsWithoutTryingTheFolder) {
    registry.setValue(kProgramKey, "PATH", kRegSz, "");
    storeFolderWithMsinfo32();

    EXPECT_THROW(run(), Failure);
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "query PATH", "close 1"}));
}

TEST_F(LocateSysInfo, OnlyTheFolderPresentGivesMsinfo32InIt) {
    storeFolderWithMsinfo32();

    EXPECT_EQ(run(), kFolderProgram);
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "close 0", kOpenFolderKey, "query MSINFO",
                                  "close 1", "fileExists " + kFolderProgram}));
}

TEST_F(LocateSysInfo, AProgramValueOver1024BytesCountsAsMissing) {
    registry.setValue(kProgramKey, "PATH", kRegSz, std::string(1025, 'x'));
    storeFolderWithMsinfo32();

    EXPECT_EQ(run(), kFolderProgram);
}

TEST_F(LocateSysInfo, AFolderWithoutMsinfo32GivesNothing) {
    registry.setValue(kFolderKey, "MSINFO", kRegSz, withNul(kFolder));

    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "close 0", kOpenFolderKey, "query MSINFO",
                                  "close 1", "fileExists " + kFolderProgram}));
}

TEST_F(LocateSysInfo, NeitherValueGivesNothingAfterBothLookupsInOrder) {
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(log.calls(), (Calls{kOpenProgramKey, "close 0", kOpenFolderKey, "close 0"}));
}

}  // namespace
}  // namespace velmora::win32
