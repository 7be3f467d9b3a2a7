/*
 * Runs the favorites collector over real files in a temporary home and checks the list, error and
 * warnings it yields. A test builds its tree first and then calls the fixture's scan, which leaves
 * the results in the fixture for the checks. The trees hold what a scan must survive, such as link
 * cycles, pipes and huge files. The tree too deep for a path needs its own removal, and the
 * unreadable folder needs a child process.
 */
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <sstream>

#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "platform/posix/posix_file_system.h"
#include "support/fake_favorites_folder.h"
#include "support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A scan of a real Favorites tree in a temporary folder.
class RealFavoritesScan : public testing::Test {
protected:
    test::TempFolder home;
    // Built from home, so it must stay declared after it. The folder itself exists only once a
    // test makes it.
    const fs::path favorites = home.path() / "Favorites";
    fake::CallLog log;
    std::ostringstream warnings;
    FavoritesList list;
    std::string error;

    void addShortcut(const std::string& relative, const std::string& address) {
        home.write("Favorites/" + relative, "[InternetShortcut]\r\nURL=http://" + address + "\r\n");
    }

    // Joins a fake that supplies the path with the real file system, then collects from the
    // located folder. Each scan replaces error and list, while warnings add up over the test.
    bool scan() {
        fake::FakeFavoritesFolder folder(log);
        folder.path = favorites.string();
        posix::PosixFileSystem files;
        FavoritesCollector collector(folder, files, warnings);
        FavoritesScan found = collector.collect(collector.locateFolder().path);
        error = found.error;
        list = std::move(found.list);
        return found.found;
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> found;
        // Positions in the list start at 1, so the last one equals the count.
        for (std::int32_t position = 1; position <= list.count(); ++position) {
            found.push_back(list.item(position));
        }
        return found;
    }
};

TEST_F(RealFavoritesScan, WalksEachFolderOnceWhateverLinksLeadBackIntoTheTree) {
    addShortcut("a.url", "a");
    addShortcut("News/daily.url", "daily");
    // Two links lead to folders that are walked anyway and two lead to themselves. If folders were
    // not recognized as already walked, "up" would send the walk round again and "Tools" would
    // list "daily" twice.
    fs::create_directory_symlink(favorites, favorites / "News" / "up");
    fs::create_directory_symlink(favorites / "News", favorites / "Tools");
    fs::create_directory_symlink(favorites / "self", favorites / "self");
    fs::create_directory_symlink(favorites / "loop.url", favorites / "loop.url");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "daily"}));
    EXPECT_EQ(list.count(), 2);
}

TEST_F(RealFavoritesScan, ReadsAroundPipesHugeFilesAndLinksToNothing) {
    addShortcut("a.url", "a");
    ASSERT_EQ(::mkfifo((favorites / "pipe.url").c_str(), 0600), 0);
    fs::create_symlink(favorites / "nowhere", favorites / "dangling.url");
    home.write("Favorites/huge.url", "[InternetShortcut]");
    // Growing the file fills it with zero bytes, so no line break follows the header.
    fs::resize_file(favorites / "huge.url", 500ull * 1024 * 1024);
    addShortcut("z.url", "z");

    ASSERT_TRUE(scan());

    // The huge file's first line is cut at the cap and it has no second.
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "", "z"}));
}

TEST_F(RealFavoritesScan, StopsWithAMessageWhenTheFolderIsMissing) {
    EXPECT_FALSE(scan());

    EXPECT_EQ(error, "Cannot open the Favorites folder \"" + favorites.string() +
                         "\": No such file or directory.");
}

TEST_F(RealFavoritesScan, AnEmptyFolderIsNoError) {
    fs::create_directory(favorites);

    ASSERT_TRUE(scan());

    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(error, "");
}

// Removes the tree `name` in `folder` through descriptors, as no path to
// its depths may be handed to the system.
void removeTreeAt(int folder, const char* name) {
    // O_NOFOLLOW makes a link fail to open and O_DIRECTORY a plain file; both are then unlinked as
    // they are, and a link's target stays untouched.
    const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
        ::unlinkat(folder, name, 0);
        return;
    }
    // A successful fdopendir takes over the descriptor, so closedir closes it and only the other
    // branch closes it by hand.
    if (DIR* stream = ::fdopendir(inner)) {
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(stream)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.emplace_back(entry->d_name);
            }
        }
        // Removal waits until the names are gathered, since changing a folder while reading it can
        // upset the reading.
        for (const std::string& inside : names) {
            removeTreeAt(::dirfd(stream), inside.c_str());
        }
        ::closedir(stream);
    } else {
        ::close(inner);
    }
    ::unlinkat(folder, name, AT_REMOVEDIR);
}

// Writes `content` to `name` in `folder`.
bool writeAt(int folder, const char* name, const std::string& content) {
    const int file = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = file >= 0 && ::write(file, content.data(), content.size()) ==
                                          static_cast<ssize_t>(content.size());
    if (file >= 0) {
        ::close(file);
    }
    return written;
}

TEST_F(RealFavoritesScan, WalksATreeDeeperThanTheLongestPathTheSystemTakes) {
    addShortcut("top.url", "top");
    const std::string name(200, 'd');
    constexpr int kDepth = 25;
    // Each level adds 200 characters and a slash, so 25 levels make 5025, more than the 4096 of
    // PATH_MAX on Linux. That is why each level is made and opened relative to the one above.
    static_assert(kDepth * 201 > PATH_MAX);
    int folder = ::open(favorites.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    for (int level = 0; level < kDepth; ++level) {
        ASSERT_EQ(::mkdirat(folder, name.c_str(), 0755), 0);
        const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        ASSERT_GE(inner, 0);
        folder = inner;
    }
    const bool written = writeAt(folder, "deep.url", "[InternetShortcut]\r\nURL=http://deep\r\n");
    ::close(folder);
    // Removes the deep tree when the test body ends, early returns included, and before the
    // fixture removes the temporary home. It stands ahead of the check on the write so that a
    // failure there still cleans up.
    struct RemoveDeepTree {
        const fs::path& top;
        std::string name;
        ~RemoveDeepTree() {
            const int parent = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            removeTreeAt(parent, name.c_str());
            ::close(parent);
        }
    } removeDeepTree{favorites, name};
    ASSERT_TRUE(written);

    ASSERT_TRUE(scan());

    EXPECT_EQ(entries(), (std::vector<std::string>{"top", "deep"}));
    EXPECT_EQ(warnings.str(), "");
}

// Root reads a folder of mode 000 all the same, so the scan runs in a child
// that has given up root for the "nobody" user.
TEST_F(RealFavoritesScan, LeavesOutASubfolderItMayNotReadWithOneLineAndGoesOn) {
    addShortcut("a.url", "a");
    addShortcut("Locked/b.url", "b");
    addShortcut("Open/c.url", "c");
    // The child may run as another user, who must be able to pass through the home to reach the
    // Favorites.
    fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_exec |
                                     fs::perms::group_read | fs::perms::others_exec |
                                     fs::perms::others_read);
    fs::permissions(favorites / "Locked", fs::perms::none);

    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit on each path, so it neither runs the fixture's cleanup, which
    // would remove the tree under the parent, nor goes on to other tests.
    if (child == 0) {
        ::close(output[0]);
        constexpr uid_t kNobody = 65534;
        // The user is changed last, as without root the process could no longer change its groups.
        // A process that is not root skips all this, and 77 tells the parent to skip the test.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(77);
        }
        const bool found = scan();
        std::string report = found ? "found\n" : "not found: " + error + "\n";
        for (const std::string& entry : entries()) {
            report += entry + "\n";
        }
        report += warnings.str();
        const bool sent =
            ::write(output[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(output[1]);
    std::string report;
    char buffer[512];
    // The loop ends when the child's write end closes, which works only because the parent has
    // closed its own copy. Reading before waiting also keeps a full pipe from blocking both.
    for (ssize_t count; (count = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(output[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Restored ahead of the checks on the result, which may return early, so that the temporary
    // home can be removed.
    fs::permissions(favorites / "Locked", fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot give up root here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(report, "found\na\nc\nVelmora: the folder \"" + (favorites / "Locked").string() +
                          "\" in the Favorites cannot be listed and is left out: Permission "
                          "denied.\n");
}

}  // namespace
}  // namespace velmora
