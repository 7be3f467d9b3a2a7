/*
 * Checks a registry lookup whose one key and value are answered from the file system: the value is
 * the path of an installed program, sought by name in a list of folders. The fixture makes two
 * real folders, the tests put files in them, and programValue runs the open, query and close calls
 * in the order they need. The last tests cover how a search path string becomes such a list of
 * folders.
 */
#include "platform/posix/sys_info_registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace velmora::posix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Two folders of a search path, made fresh for each test.
class SysInfoRegistryTest : public testing::Test {
protected:
    // The random number keeps runs at the same time out of each other's folders.
    fs::path root =
        fs::temp_directory_path() / ("velmora-sysinfo-" + std::to_string(std::random_device{}()));
    fs::path first = root / "first";
    fs::path second = root / "second";

    void SetUp() override {
        fs::create_directories(first);
        fs::create_directories(second);
    }
    void TearDown() override { fs::remove_all(root); }

    static void addFile(const fs::path& path, bool executable) {
        std::ofstream(path) << "#!/bin/sh\n";
        if (executable) {
            fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        }
    }

    // The stored "PATH" value, bytes as stored, or "absent".
    static std::string programValue(Registry& registry) {
        KeyHandle key = 0;
        if (registry.openKey(kHkeyLocalMachine, kProgramKey, 0x20019, key) != kErrorSuccess) {
            return "absent";
        }
        std::string data(1024, '\0');
        // Goes in as the room in the buffer and comes back as the bytes stored, NUL included.
        std::uint32_t size = 1024;
        std::uint32_t type = 0;
        const std::int32_t status = registry.queryValue(key, "PATH", type, data, size);
        EXPECT_EQ(registry.closeKey(key), kErrorSuccess);
        EXPECT_EQ(status, kErrorSuccess);
        EXPECT_EQ(type, kRegSz);
        return data.substr(0, size);
    }
};

// The order of program names outranks the order of folders: hardinfo in the second folder beats
// kinfocenter in the first.
TEST_F(SysInfoRegistryTest, PathIsTheFirstInstalledProgramOfTheListWithItsNul) {
    addFile(first / "kinfocenter", true);
    addFile(second / "hardinfo", true);
    SysInfoRegistry registry({"hardinfo", "kinfocenter"}, {first, second});

    // The NUL is added as a character; as a string literal it would add nothing.
    EXPECT_EQ(programValue(registry), (second / "hardinfo").string() + '\0');
}

TEST_F(SysInfoRegistryTest, AnEarlierFolderOfTheSearchPathWins) {
    addFile(first / "hardinfo", true);
    addFile(second / "hardinfo", true);
    SysInfoRegistry registry({"hardinfo"}, {first, second});

    EXPECT_EQ(programValue(registry), (first / "hardinfo").string() + '\0');
}

TEST_F(SysInfoRegistryTest, FilesThatCannotRunAndFoldersAreSkipped) {
    addFile(first / "hardinfo", false);
    // A folder usually has the execute bit set, so that bit alone must not make it a program.
    fs::create_directory(first / "kinfocenter");
    addFile(second / "kinfocenter", true);
    SysInfoRegistry registry({"hardinfo", "kinfocenter"}, {first, second});

    EXPECT_EQ(programValue(registry), (second / "kinfocenter").string() + '\0');
}

TEST_F(SysInfoRegistryTest, TheKeyIsThereOnlyWhileAProgramIsInstalled) {
    // One registry object serves both lookups, so the search has to run again after the file
    // appears, not just at construction.
    SysInfoRegistry registry({"hardinfo"}, {first});
    EXPECT_EQ(programValue(registry), "absent");

    addFile(first / "hardinfo", true);
    EXPECT_EQ(programValue(registry), (first / "hardinfo").string() + '\0');
}

TEST_F(SysInfoRegistryTest, NoOtherKeyOrValueIsThere) {
    addFile(first / "hardinfo", true);
    SysInfoRegistry registry({"hardinfo"}, {first});
    KeyHandle key = 0;

    EXPECT_EQ(registry.openKey(kHkeyLocalMachine, kFolderKey, 0x20019, key), kErrorFileNotFound);
    EXPECT_EQ(registry.openKey(kHkeyLocalMachine, "SOFTWARE", 0x20019, key), kErrorFileNotFound);
    EXPECT_EQ(registry.openKey(kHkeyLocalMachine + 1, kProgramKey, 0x20019, key),
              kErrorFileNotFound);

    ASSERT_EQ(registry.openKey(kHkeyLocalMachine, kProgramKey, 0x20019, key), kErrorSuccess);
    std::string data(1024, '\0');
    std::uint32_t size = 1024;
    std::uint32_t type = 0;
    EXPECT_EQ(registry.queryValue(key, "MSINFO", type, data, size), kErrorFileNotFound);
    EXPECT_EQ(registry.closeKey(key), kErrorSuccess);
}

TEST_F(SysInfoRegistryTest, AValueLongerThanTheRoomAsksForMore) {
    addFile(first / "hardinfo", true);
    SysInfoRegistry registry({"hardinfo"}, {first});
    const std::string stored = (first / "hardinfo").string() + '\0';
    KeyHandle key = 0;
    ASSERT_EQ(registry.openKey(kHkeyLocalMachine, kProgramKey, 0x20019, key), kErrorSuccess);

    // The stored path is longer than 4 bytes: size comes back as the full length with the NUL, and
    // the buffer keeps its four x's.
    std::string data(4, 'x');
    std::uint32_t size = 4;
    std::uint32_t type = 0;
    EXPECT_EQ(registry.queryValue(key, "PATH", type, data, size), kErrorMoreData);
    EXPECT_EQ(size, stored.size());
    EXPECT_EQ(data, "xxxx");
    EXPECT_EQ(registry.closeKey(key), kErrorSuccess);
}

TEST_F(SysInfoRegistryTest, AKeyClosesOnceAndHandleZeroIsRefused) {
    addFile(first / "hardinfo", true);
    SysInfoRegistry registry({"hardinfo"}, {first});
    KeyHandle key = 0;
    ASSERT_EQ(registry.openKey(kHkeyLocalMachine, kProgramKey, 0x20019, key), kErrorSuccess);

    EXPECT_EQ(registry.closeKey(key), kErrorSuccess);
    // The first close used up the handle, so the same number is no longer accepted.
    EXPECT_EQ(registry.closeKey(key), kErrorInvalidHandle);
    EXPECT_EQ(registry.closeKey(0), kErrorInvalidHandle);
}

TEST(SearchPath, KeepsTheFoldersInOrderAndLeavesOutEmptyEntries) {
    // Splits into four entries, of which the second and fourth are empty. A shell would read an
    // empty entry as the current folder.
    EXPECT_EQ(searchPathFrom("/usr/local/bin::/usr/bin:"),
              (std::vector<fs::path>{"/usr/local/bin", "/usr/bin"}));
    EXPECT_EQ(searchPathFrom(":"), std::vector<fs::path>{});
    EXPECT_EQ(searchPathFrom(nullptr), std::vector<fs::path>{});
}

// Of six entries only the two that start with a slash stay, so the result doesn't depend on the
// current folder.
TEST(SearchPath, LeavesOutRelativeEntries) {
    EXPECT_EQ(searchPathFrom(".:bin:/usr/bin:../tools:./x:/opt/y"),
              (std::vector<fs::path>{"/usr/bin", "/opt/y"}));
}

}  // namespace
}  // namespace velmora::posix
