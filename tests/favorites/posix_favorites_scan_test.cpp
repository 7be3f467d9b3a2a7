/*
 * Runs the favorites collector over a real directory tree, with the POSIX file system underneath
 * and fakes for the shell folder, toolkit, window and random source. A test first builds its tree
 * through addShortcut or the filesystem library, then calls scan, and last compares the collected
 * list, the window caption or the recorded messages. The list, the cycle state and the fakes
 * belong to the fixture, so what scan leaves in them is still there for the checks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "support/fake_monitor_window.h"
#include "support/fake_shell_folders.h"
#include "support/fake_toolkit.h"
#include "support/fixed_random_source.h"
#include "platform/posix/posix_file_system.h"
#include "startup/cycle_state.h"
#include "support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A scan of a real Favorites tree in a temporary folder.
class RealFavoritesScan : public testing::Test {
protected:
    test::TempFolder home;
    // Only a path at first: a test has to write a shortcut or create the directory, and the
    // missing-folder test relies on that. It must stay declared after home, which its initializer
    // reads.
    const fs::path favorites = home.path() / "Favorites";
    fake::CallLog log;
    fake::FakeToolkit toolkit{log};
    fake::FakeMonitorWindow window{log};
    CycleState state;
    FavoritesList list;

    void addShortcut(const std::string& relative, const std::string& address) {
        home.write("Favorites/" + relative, "[InternetShortcut]\r\nURL=http://" + address + "\r\n");
    }

    bool scan() {
        fake::FakeSpecialFolders folder(log);
        folder.path = favorites.string();
        posix::PosixFileSystem files;
        fake::FixedRandomSource random(0.0);
        FavoritesCollector collector(folder, files, toolkit, random);
        return collector.getFavoritePages(window, state, list);
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> found;
        // Items are numbered from 1, so the loop includes count() itself.
        for (std::int32_t position = 1; position <= list.count(); ++position) {
            found.push_back(list.item(position));
        }
        return found;
    }
};

TEST_F(RealFavoritesScan, WalksEachFolderOnceWhateverLinksLeadBackIntoTheTree) {
    addShortcut("a.url", "a");
    addShortcut("News/daily.url", "daily");
    // Followed blindly, up would lead into the tree again without end, and Tools would list daily
    // a second time.
    fs::create_directory_symlink(favorites, favorites / "News" / "up");
    fs::create_directory_symlink(favorites / "News", favorites / "Tools");
    // These two links point at themselves and can never be resolved. The second even carries the
    // shortcut extension, yet neither adds an entry.
    fs::create_directory_symlink(favorites / "self", favorites / "self");
    fs::create_directory_symlink(favorites / "loop.url", favorites / "loop.url");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "daily"}));
    EXPECT_EQ(window.caption(), "2 Favorites");
}

TEST_F(RealFavoritesScan, ReadsAroundPipesHugeFilesAndLinksToNothing) {
    addShortcut("a.url", "a");
    ASSERT_EQ(::mkfifo((favorites / "pipe.url").c_str(), 0600), 0);
    fs::create_symlink(favorites / "nowhere", favorites / "dangling.url");
    home.write("Favorites/huge.url", "[InternetShortcut]");
    // The 18 header characters are now followed by zero bytes alone, so no line break ends the
    // first line.
    fs::resize_file(favorites / "huge.url", 500ull * 1024 * 1024);
    addShortcut("z.url", "z");

    ASSERT_TRUE(scan());

    // The huge file's first line is cut at the cap and it has no second.
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "", "z"}));
}

TEST_F(RealFavoritesScan, StopsWithAMessageWhenTheFolderIsMissing) {
    EXPECT_FALSE(scan());

    EXPECT_EQ(toolkit.messages,
              std::vector<std::string>{"Cannot open the Favorites folder \"" + favorites.string() +
                                       "\": No such file or directory."});
}

TEST_F(RealFavoritesScan, AnEmptyFolderIsNoError) {
    fs::create_directory(favorites);

    ASSERT_TRUE(scan());

    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(window.caption(), "0 Favorites");
    // The current position is 1 even though the list holds no item 1.
    EXPECT_EQ(state.currentFavorite, 1);
}

}  // namespace
}  // namespace velmora
