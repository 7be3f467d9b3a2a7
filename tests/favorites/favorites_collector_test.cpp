#include "favorites/favorites_collector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "favorites/favorites_list.h"
#include "support/fake_file_system.h"
#include "support/fake_monitor_window.h"
#include "support/fake_shell_folders.h"
#include "support/fake_toolkit.h"
#include "support/fixed_random_source.h"
#include "startup/cycle_state.h"

namespace velmora {
namespace {

constexpr const char* kFavorites = "/home/ann/Favorites";

std::vector<std::string> entriesOf(const FavoritesList& list) {
    std::vector<std::string> entries;
    for (std::int32_t position = 1; position <= list.count(); ++position) {
        entries.push_back(list.item(position));
    }
    return entries;
}

// A Favorites folder in memory at kFavorites, and everything a scan talks to.
class FavoritesScan : public testing::Test {
protected:
    fake::CallLog log;
    fake::FakeSpecialFolders folders{log};
    fake::FakeFileSystem files;
    fake::FakeToolkit toolkit{log};
    fake::FakeMonitorWindow window{log};
    CycleState state;
    FavoritesList list;

    void SetUp() override { files.addFolder(kFavorites); }

    // A shortcut under the Favorites folder whose stored address is `address`.
    void addShortcut(const std::string& relativePath, const std::string& address) {
        files.addFile(std::string(kFavorites) + "/" + relativePath,
                      "[InternetShortcut]\r\nURL=http://" + address + "\r\n");
    }

    bool scan(double randomFraction = 0.5) {
        fake::FixedRandomSource random(randomFraction);
        FavoritesCollector collector(folders, files, toolkit, random);
        return collector.getFavoritePages(window, state, list);
    }

    std::vector<std::string> opened() const {
        std::vector<std::string> paths;
        for (const std::string& call : files.log.calls()) {
            if (call.starts_with("open ")) {
                paths.push_back(call.substr(call.rfind('/') + 1));
            }
        }
        return paths;
    }
};

TEST_F(FavoritesScan, WalksTopFilesFirstThenEachSubfolderDepthFirst) {
    addShortcut("Tools/search.url", "search");
    addShortcut("News/Local/town.url", "town");
    addShortcut("c.URL", "c");
    files.addFile(std::string(kFavorites) + "/b.txt", "not a shortcut");
    addShortcut("News/daily.url", "daily");
    addShortcut("a.url", "a");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"a", "c", "daily", "town", "search"}));
    EXPECT_EQ(window.caption(), "5 Favorites");
    EXPECT_TRUE(toolkit.messages.empty());
}

TEST_F(FavoritesScan, TakesEntriesInCaseInsensitiveNameOrder) {
    addShortcut("_under.url", "_under");
    addShortcut("beta.url", "beta");
    addShortcut("Zulu.url", "Zulu");
    addShortcut("Alpha.url", "Alpha");
    addShortcut("sub/x.url", "sub");
    addShortcut("Sub2/x.url", "Sub2");
    addShortcut("SUB1/x.url", "SUB1");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list),
              (std::vector<std::string>{"Alpha", "beta", "Zulu", "_under", "sub", "SUB1", "Sub2"}));
}

TEST_F(FavoritesScan, SelectsByTheLastThreeLettersOfThePathInAnyCaseAndNeverOpensTheRest) {
    addShortcut("HOME.URL", "HOME.URL");
    addShortcut("home.Url", "home.Url");
    addShortcut("home.url", "home.url");
    addShortcut("notes.curl", "notes.curl");
    addShortcut("myurl", "myurl");
    addShortcut("page.url.bak", "page.url.bak");
    addShortcut("readme.txt", "readme.txt");
    addShortcut("Old.url/inside.url", "inside.url");

    ASSERT_TRUE(scan());

    // Names equal but for case keep the order of their bytes.
    const std::vector<std::string> selected{"HOME.URL", "home.Url",   "home.url",
                                            "myurl",    "notes.curl", "inside.url"};
    EXPECT_EQ(entriesOf(list), selected);
    EXPECT_EQ(opened(), selected);
}

TEST_F(FavoritesScan, OpensEachSelectedFileOnceAndClosesItBeforeTheNext) {
    addShortcut("a.url", "a");
    addShortcut("b.url", "b");

    ASSERT_TRUE(scan());

    const std::string a = std::string(kFavorites) + "/a.url";
    const std::string b = std::string(kFavorites) + "/b.url";
    EXPECT_EQ(files.log.calls(),
              (std::vector<std::string>{"open " + a, "read " + a, "read " + a, "close " + a,
                                        "open " + b, "read " + b, "read " + b, "close " + b}));
}

TEST_F(FavoritesScan, BeginsWithTheFirstSubfolderWhenTheTopHoldsNoFiles) {
    addShortcut("First/one.url", "one");
    addShortcut("Second/two.url", "two");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"one", "two"}));
}

TEST_F(FavoritesScan, CountsDuplicateAndEmptyAddressesAsEntries) {
    addShortcut("a.url", "example.com/");
    addShortcut("b.url", "example.com/");
    files.addFile(std::string(kFavorites) + "/c.url", "[InternetShortcut]\r\nURL=\r\n");
    files.addFile(std::string(kFavorites) + "/d.url", "");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"example.com/", "example.com/", "", ""}));
    EXPECT_EQ(window.caption(), "4 Favorites");
}

TEST_F(FavoritesScan, LeavesOutSelectedFilesThatCannotBeOpened) {
    addShortcut("a.url", "a");
    files.addUnopenableFile(std::string(kFavorites) + "/pipe.url");
    addShortcut("z.url", "z");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"a", "z"}));
    EXPECT_EQ(window.caption(), "2 Favorites");
}

TEST_F(FavoritesScan, WalksAFolderReachedTwiceThroughLinksOnlyOnce) {
    addShortcut("News/daily.url", "daily");
    files.addFolderLink(std::string(kFavorites) + "/News/Back to top", kFavorites);
    files.addFolderLink(std::string(kFavorites) + "/Tools", std::string(kFavorites) + "/News");
    addShortcut("a.url", "a");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"a", "daily"}));
}

TEST_F(FavoritesScan, ReplacesAPreviousListWhole) {
    list.append("old");
    addShortcut("a.url", "a");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), std::vector<std::string>{"a"});
}

TEST_F(FavoritesScan, AnEmptyFolderGivesNoEntriesAndStartsAtOne) {
    state.currentFavorite = 0;

    ASSERT_TRUE(scan(0.7));

    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(window.caption(), "0 Favorites");
    EXPECT_EQ(state.currentFavorite, 1);
}

TEST_F(FavoritesScan, OneFavoriteHasNoSingularCaption) {
    addShortcut("a.url", "a");

    ASSERT_TRUE(scan(0.9));

    EXPECT_EQ(window.caption(), "1 Favorites");
    EXPECT_EQ(state.currentFavorite, 1);
}

TEST_F(FavoritesScan, KeepsAStartPositionFromTheCommandLineEvenPastTheEnd) {
    addShortcut("a.url", "a");
    addShortcut("b.url", "b");
    addShortcut("c.url", "c");
    state.currentFavorite = 7;

    ASSERT_TRUE(scan(0.0));

    EXPECT_EQ(state.currentFavorite, 7);
}

struct RandomStartCase {
    std::int32_t commandLineStart;
    double fraction;
    std::int32_t start;
};

class RandomStart : public FavoritesScan, public testing::WithParamInterface<RandomStartCase> {};

TEST_P(RandomStart, ScalesTheDrawToAPositionFromOneToTheCount) {
    for (const char* name : {"a.url", "b.url", "c.url", "d.url"}) {
        addShortcut(name, name);
    }
    state.currentFavorite = GetParam().commandLineStart;

    ASSERT_TRUE(scan(GetParam().fraction));

    EXPECT_EQ(state.currentFavorite, GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Table, RandomStart,
                         testing::Values(RandomStartCase{0, 0.0, 1}, RandomStartCase{0, 0.2499, 1},
                                         RandomStartCase{0, 0.25, 2}, RandomStartCase{0, 0.5, 3},
                                         RandomStartCase{0, 0.9999999999999999, 4},
                                         RandomStartCase{-3, 0.75, 4}));

TEST_F(FavoritesScan, KeepsEveryPositionOfAListLongerThan32767Reachable) {
    constexpr int kCount = 40000;
    for (int i = 0; i < kCount; ++i) {
        files.addFile(std::string(kFavorites) + "/" + std::to_string(100000 + i) + ".url",
                      "URL=http://example.com/" + std::to_string(i) + "\r\n");
    }

    ASSERT_TRUE(scan(0.875));

    EXPECT_EQ(list.count(), kCount);
    EXPECT_EQ(window.caption(), "40000 Favorites");
    EXPECT_EQ(state.currentFavorite, 35001);
    EXPECT_EQ(list.item(kCount), "example.com/39999");
}

TEST_F(FavoritesScan, StopsWithAMessageNamingTheFolderWhenItCannotBeOpened) {
    folders.path = "/home/ann/Missing";
    list.append("old");
    state.currentFavorite = 0;

    EXPECT_FALSE(scan());

    EXPECT_EQ(toolkit.messages,
              std::vector<std::string>{"Cannot open the Favorites folder \"/home/ann/Missing\": No "
                                       "such file or directory."});
    EXPECT_EQ(entriesOf(list), std::vector<std::string>{"old"});
    EXPECT_EQ(window.caption(), "Velmora");
    EXPECT_EQ(state.currentFavorite, 0);
}

TEST_F(FavoritesScan, StopsWithAMessageWhenTheShellKnowsNoFavoritesFolder) {
    folders.locateStatus = 1;

    EXPECT_FALSE(scan());

    EXPECT_EQ(toolkit.messages, std::vector<std::string>{
                                    "Cannot open the Favorites folder: its location is unknown."});
}

TEST_F(FavoritesScan, StopsWithAMessageNamingASubfolderThatCannotBeOpened) {
    addShortcut("a.url", "a");
    addShortcut("Locked/b.url", "b");
    files.refuseFolder(std::string(kFavorites) + "/Locked", "Permission denied");
    list.append("old");

    EXPECT_FALSE(scan());

    EXPECT_EQ(toolkit.messages,
              std::vector<std::string>{"Cannot open the folder \"/home/ann/Favorites/Locked\" in "
                                       "the Favorites: Permission denied."});
    EXPECT_EQ(entriesOf(list), std::vector<std::string>{"old"});
}

class FavoritesLocation : public FavoritesScan {
protected:
    std::string locate() {
        fake::FixedRandomSource random(0.5);
        FavoritesCollector collector(folders, files, toolkit, random);
        return collector.getShellFavoritesLocation(window.handle());
    }
};

TEST_F(FavoritesLocation, AsksTheShellForTheFavoritesFolderOfTheWindowAndFreesTheList) {
    EXPECT_EQ(locate(), kFavorites);
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"locate 4660 6", "pathFromList 42", "freeList 42"}));
}

TEST_F(FavoritesLocation, TakesAPathThatFillsTheBufferButForItsNul) {
    folders.path = "/" + std::string(258, 'p');

    EXPECT_EQ(locate(), folders.path);
    EXPECT_TRUE(toolkit.messages.empty());
}

TEST_F(FavoritesLocation, GivesEmptyWithoutAMessageWhenTheShellCannotSay) {
    folders.locateStatus = -2147467259;

    EXPECT_EQ(locate(), "");
    EXPECT_TRUE(toolkit.messages.empty());
    EXPECT_EQ(log.calls(), std::vector<std::string>{"locate 4660 6"});
}

TEST_F(FavoritesLocation, ReportsAPathWithoutNulAsAnInvalidArgument) {
    folders.path = "/" + std::string(259, 'p');

    EXPECT_EQ(locate(), "");
    EXPECT_EQ(toolkit.messages,
              std::vector<std::string>{
                  "GetShellFavoritesLocation: Error: 5. Invalid procedure call or argument"});
    EXPECT_EQ(log.calls(), (std::vector<std::string>{
                               "locate 4660 6", "pathFromList 42", "freeList 42",
                               "messageBox Error: 5. Invalid procedure call or argument"}));
}

TEST_F(FavoritesLocation, ReportsAFailingShellCallAndStillFreesTheList) {
    folders.pathFailure = Failure(70, "Permission denied");

    EXPECT_EQ(locate(), "");
    EXPECT_EQ(toolkit.messages,
              std::vector<std::string>{"GetShellFavoritesLocation: Error: 70. Permission denied"});
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"locate 4660 6", "pathFromList 42", "freeList 42",
                                        "messageBox Error: 70. Permission denied"}));
}

}  // namespace
}  // namespace velmora
