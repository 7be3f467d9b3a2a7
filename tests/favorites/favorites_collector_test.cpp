/*
 * Scans a Favorites tree held in memory and checks which files become entries, in what order and
 * under what names, and what a missing or unreadable folder or file does to the result. Tests
 * first lay out files and failures in the fakes, then call scan(), which locates the folder,
 * collects from it and leaves the outcome in the fixture. A second fixture derives from the first
 * and stops after the lookup, to check the path and the error text.
 */
#include "favorites/favorites_collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "favorites/favorites_list.h"
#include "support/fake_favorites_folder.h"
#include "support/fake_file_system.h"

namespace velmora {
namespace {

constexpr const char* kFavorites = "/home/ann/Favorites";

// Positions run from 1 to count() inclusive, so an empty list skips the loop and gives an empty
// vector.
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
    // Declared ahead of folders, which is built with it, as members are initialized in declaration
    // order. File operations are recorded separately, in files.log.
    fake::CallLog log;
    fake::FakeFavoritesFolder folders{log};
    fake::FakeFileSystem files;
    std::ostringstream warnings;
    // What the last scan found, as its caller keeps it.
    FavoritesList list;
    std::string error;

    void SetUp() override { files.addFolder(kFavorites); }

    // A shortcut under the Favorites folder whose stored address is `address`.
    void addShortcut(const std::string& relativePath, const std::string& address) {
        files.addFile(std::string(kFavorites) + "/" + relativePath,
                      "[InternetShortcut]\r\nURL=http://" + address + "\r\n");
    }

    // Locates the folder and scans it, as the load sequence does. The list
    // is replaced only when the scan found one.
    bool scan() {
        FavoritesCollector collector(folders, files, warnings);
        const FavoritesLocation location = collector.locateFolder();
        // Qualified because plain FavoritesScan means this fixture inside its own body; velmora::
        // reaches the type that collect returns.
        velmora::FavoritesScan found = collector.collect(location.path);
        error = found.error;
        if (found.found) {
            list = std::move(found.list);
        }
        return found.found;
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

// notes.curl and myurl end in the letters url and are selected, but neither ends in ".url", so
// their names stay whole.
TEST_F(FavoritesScan, EachFavoriteKeepsItsShortcutNameWithoutTheExtension) {
    addShortcut("Weather.url", "weather");
    addShortcut("News/Daily Paper.URL", "daily");
    addShortcut("News/notes.curl", "notes");
    addShortcut("News/myurl", "mine");

    ASSERT_TRUE(scan());

    std::vector<std::string> names;
    for (std::int32_t position = 1; position <= list.count(); ++position) {
        names.push_back(list.name(position));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Weather", "Daily Paper", "myurl", "notes.curl"}));
}

// The order comes from the walk, since files are added shuffled: a and c at the top, then News
// with daily before its own subfolder Local, then Tools.
TEST_F(FavoritesScan, WalksTopFilesFirstThenEachSubfolderDepthFirst) {
    addShortcut("Tools/search.url", "search");
    addShortcut("News/Local/town.url", "town");
    addShortcut("c.URL", "c");
    files.addFile(std::string(kFavorites) + "/b.txt", "not a shortcut");
    addShortcut("News/daily.url", "daily");
    addShortcut("a.url", "a");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"a", "c", "daily", "town", "search"}));
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(error, "");
    EXPECT_EQ(warnings.str(), "");
}

// The underscore tells two ways of ignoring case apart: its code 95 lies after 'Z' (90) but before
// 'a' (97), so _under follows Zulu only if letters compare as capitals. Among the folders, sub is
// a prefix of SUB1 and so comes first.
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

// Each address repeats the file's name, so one expected vector serves both the list and the open
// log. page.url.bak ends in bak and is left alone; Old.url is a folder, so it is walked instead of
// opened.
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

TEST_F(FavoritesScan, NamesEachFavoriteByItsFileNameWithoutDotUrl) {
    addShortcut("Status board.url", "a");
    addShortcut("News/Daily.URL", "b");
    addShortcut("News/notes.curl", "c");
    addShortcut("News/myurl", "d");

    ASSERT_TRUE(scan());

    std::vector<std::string> names;
    for (std::int32_t position = 1; position <= list.count(); ++position) {
        names.push_back(list.name(position));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Status board", "Daily", "myurl", "notes.curl"}));
}

// Each file takes two reads, because the first line "[InternetShortcut]" holds no address. With
// a.url closed before b.url is opened, the scan holds one file open at a time.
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
    EXPECT_EQ(list.count(), 4);
}

// Unlike an empty address, a failed open takes no position, so z moves up to position 2.
TEST_F(FavoritesScan, LeavesOutSelectedFilesThatCannotBeOpened) {
    addShortcut("a.url", "a");
    files.addUnopenableFile(std::string(kFavorites) + "/pipe.url");
    addShortcut("z.url", "z");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"a", "z"}));
    EXPECT_EQ(list.count(), 2);
}

// Back to top leads to the root already being walked, and following it would recurse without end.
// Tools leads to News, which comes earlier in name order, so daily is collected there and not
// again.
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

TEST_F(FavoritesScan, AnEmptyFolderGivesAnEmptyList) {
    ASSERT_TRUE(scan());

    EXPECT_EQ(list.count(), 0);
}

// 40000 is more than a signed 16-bit position can hold. Numbering the files from 100000 to 139999
// keeps the names at six digits, so name order equals number order and the last item is number
// 39999.
TEST_F(FavoritesScan, KeepsEveryEntryOfAListLongerThan32767) {
    constexpr int kCount = 40000;
    for (int i = 0; i < kCount; ++i) {
        files.addFile(std::string(kFavorites) + "/" + std::to_string(100000 + i) + ".url",
                      "URL=http://example.com/" + std::to_string(i) + "\r\n");
    }

    ASSERT_TRUE(scan());

    EXPECT_EQ(list.count(), kCount);
    EXPECT_EQ(list.item(kCount), "example.com/39999");
}

// The lookup succeeds here and the collect step fails, because the fake file system has no such
// folder. The entry "old" must survive, so a failed scan does not cost the caller its earlier
// list.
TEST_F(FavoritesScan, GivesNoListAndSaysWhyWhenTheFolderCannotBeOpened) {
    folders.path = "/home/ann/Missing";
    list.append("old");

    EXPECT_FALSE(scan());

    EXPECT_EQ(error,
              "Cannot open the Favorites folder \"/home/ann/Missing\": No such file or "
              "directory.");
    EXPECT_EQ(entriesOf(list), std::vector<std::string>{"old"});
}

// With no path to quote, the message says the location is unknown. It comes from collect; the
// lookup reports nothing for an empty path.
TEST_F(FavoritesScan, GivesNoListWhenTheShellKnowsNoFavoritesFolder) {
    folders.path = "";

    EXPECT_FALSE(scan());

    EXPECT_EQ(error, "Cannot open the Favorites folder: its location is unknown.");
}

// Nobody clicks OK on a wall: one unreadable folder must not cost all the
// others.
TEST_F(FavoritesScan, LeavesOutASubfolderThatCannotBeListedWithOneLineAndGoesOn) {
    addShortcut("a.url", "a");
    addShortcut("Locked/b.url", "b");
    addShortcut("Locked/Inner/c.url", "c");
    addShortcut("Open/d.url", "d");
    // Inner lies below the refused folder and is not reached, so the whole branch costs one
    // warning line, not two.
    files.refuseFolder(std::string(kFavorites) + "/Locked", "Permission denied");

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(error, "");
    EXPECT_EQ(warnings.str(),
              "Velmora: the folder \"/home/ann/Favorites/Locked\" in the "
              "Favorites cannot be listed and is left out: Permission denied.\n");
}

// The hook acts when A is about to be listed: B is already known from the top listing but not yet
// visited. B is then reported like an unreadable folder, Deep adds no line of its own, and C is
// still walked.
TEST_F(FavoritesScan, LeavesOutASubfolderThatGoesAwayDuringTheWalk) {
    addShortcut("A/a.url", "a");
    addShortcut("B/b.url", "b");
    addShortcut("B/Deep/deep.url", "deep");
    addShortcut("C/c.url", "c");
    // Removed (or renamed) after its parent was listed, before its turn.
    files.beforeListing = [this](const std::string& path) {
        if (path == std::string(kFavorites) + "/A") {
            files.remove(std::string(kFavorites) + "/B");
        }
    };

    ASSERT_TRUE(scan());

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(warnings.str(),
              "Velmora: the folder \"/home/ann/Favorites/B\" in the Favorites "
              "cannot be listed and is left out: No such file or directory.\n");
}

// Runs just the lookup, on the same fakes. Inside this class plain FavoritesLocation means the
// fixture, so locate() writes velmora:: to reach the result type.
class FavoritesLocation : public FavoritesScan {
protected:
    // The path found; the report of a failed lookup goes to `report`.
    std::string locate() {
        FavoritesCollector collector(folders, files, warnings);
        const velmora::FavoritesLocation location = collector.locateFolder();
        report = location.error;
        return location.path;
    }

    std::string report;
};

TEST_F(FavoritesLocation, AsksTheSystemForTheFavoritesFolder) {
    EXPECT_EQ(locate(), kFavorites);
    EXPECT_EQ(report, "");
    EXPECT_EQ(log.calls(), std::vector<std::string>{"favoritesPath"});
}

// An unknown folder is not a failure at this step: path and report both stay empty, and the
// message is left to collect.
TEST_F(FavoritesLocation, GivesEmptyWithoutAMessageWhenTheSystemKnowsNoFolder) {
    folders.path = "";

    EXPECT_EQ(locate(), "");
    EXPECT_EQ(report, "");
}

TEST_F(FavoritesLocation, ReportsAFailedLookupWithItsCodeAndDescription) {
    folders.failure =
        Failure(FailureKind::InvalidArgument, "Invalid procedure call or argument", 5);

    EXPECT_EQ(locate(), "");
    EXPECT_EQ(report, "Error: 5. Invalid procedure call or argument");
}

TEST_F(FavoritesLocation, ReportsAnyFailureOfTheLookupTheSameWay) {
    folders.failure = Failure(FailureKind::FileNotFound, "File not found", 53);

    EXPECT_EQ(locate(), "");
    EXPECT_EQ(report, "Error: 53. File not found");
}

// A failure built without a number keeps the same form of text, with 0 in the code's place.
TEST_F(FavoritesLocation, ReportsAFailureThatCarriesNoCodeAsZero) {
    folders.failure = Failure(FailureKind::FileNotFound, "File not found");

    EXPECT_EQ(locate(), "");
    EXPECT_EQ(report, "Error: 0. File not found");
}

}  // namespace
}  // namespace velmora
