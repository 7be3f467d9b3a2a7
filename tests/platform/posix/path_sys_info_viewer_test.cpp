/*
 * Checks the search for an installed system information program, with real files in temporary
 * folders, and the parsing of the search path that such a search takes. The viewer gets a list of
 * program names and a list of folders, and gives the full path of the program it picks or nullopt.
 */
#include "platform/posix/path_sys_info_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace velmora::posix {
namespace {

namespace fs = std::filesystem;

// Two folders of a search path, made fresh for each test.
class PathSysInfoViewerTest : public testing::Test {
protected:
    // Declared before the two folders, whose initialisers use it. The random number keeps test
    // runs apart.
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
        // The temporary stream is closed at the end of this statement, before the permissions
        // change.
        std::ofstream(path) << "#!/bin/sh\n";
        if (executable) {
            fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        }
    }
};

TEST_F(PathSysInfoViewerTest, IsTheFirstInstalledProgramOfTheList) {
    addFile(first / "kinfocenter", true);
    addFile(second / "hardinfo", true);
    // The order of names outranks the order of folders: hardinfo wins although it lies in the
    // second one.
    PathSysInfoViewer viewer({"hardinfo", "kinfocenter"}, {first, second});

    EXPECT_EQ(viewer.program(), (second / "hardinfo").string());
}

TEST_F(PathSysInfoViewerTest, AnEarlierFolderOfTheSearchPathWins) {
    addFile(first / "hardinfo", true);
    addFile(second / "hardinfo", true);
    PathSysInfoViewer viewer({"hardinfo"}, {first, second});

    EXPECT_EQ(viewer.program(), (first / "hardinfo").string());
}

TEST_F(PathSysInfoViewerTest, FilesThatCannotRunAndFoldersAreSkipped) {
    addFile(first / "hardinfo", false);
    // A folder usually has execute permission too, so that bit alone does not make a program.
    fs::create_directory(first / "kinfocenter");
    addFile(second / "kinfocenter", true);
    PathSysInfoViewer viewer({"hardinfo", "kinfocenter"}, {first, second});

    EXPECT_EQ(viewer.program(), (second / "kinfocenter").string());
}

TEST_F(PathSysInfoViewerTest, IsThereOnlyWhileAProgramIsInstalled) {
    PathSysInfoViewer viewer({"hardinfo"}, {first});
    // The same viewer is asked three times, so an answer kept from an earlier call would fail
    // here.
    EXPECT_EQ(viewer.program(), std::nullopt);

    addFile(first / "hardinfo", true);
    EXPECT_EQ(viewer.program(), (first / "hardinfo").string());

    fs::remove(first / "hardinfo");
    EXPECT_EQ(viewer.program(), std::nullopt);
}

TEST(SearchPath, KeepsTheFoldersInOrderAndLeavesOutEmptyEntries) {
    // The double colon and the trailing one each make an empty entry, which a shell would take as
    // the current folder.
    EXPECT_EQ(searchPathFrom("/usr/local/bin::/usr/bin:"),
              (std::vector<fs::path>{"/usr/local/bin", "/usr/bin"}));
    EXPECT_EQ(searchPathFrom(":"), std::vector<fs::path>{});
    EXPECT_EQ(searchPathFrom(nullptr), std::vector<fs::path>{});
}

TEST(SearchPath, LeavesOutRelativeEntries) {
    EXPECT_EQ(searchPathFrom(".:bin:/usr/bin:../tools:./x:/opt/y"),
              (std::vector<fs::path>{"/usr/bin", "/opt/y"}));
}

}  // namespace
}  // namespace velmora::posix
