#include "platform/win32/win32_file_system.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class Win32Files : public testing::Test {
protected:
    test::TempFolder folder;
    win32::Win32FileSystem files;
};

TEST_F(Win32Files, ListsFilesAndFoldersApartInCaseInsensitiveNameOrder) {
    for (const char* name : {"b.url", "A.url", "c.txt", "_z.url", "C.URL2"}) {
        folder.write(name, "");
    }
    fs::create_directory(folder.path() / "beta");
    fs::create_directory(folder.path() / "Alpha");
    fs::create_directory(folder.path() / "Old.url");

    const FolderListing listing = files.listFolder(folder.path().string());

    ASSERT_TRUE(listing.opened);
    EXPECT_EQ(listing.files, (std::vector<FileEntry>{{folder / "A.url", true},
                                                     {folder / "b.url", true},
                                                     {folder / "c.txt", true},
                                                     {folder / "C.URL2", true},
                                                     {folder / "_z.url", true}}));
    EXPECT_EQ(
        listing.subfolders,
        (std::vector<FolderEntry>{{folder / "Alpha"}, {folder / "beta"}, {folder / "Old.url"}}));
}

TEST_F(Win32Files, NamesEachFolderByItsIdentity) {
    fs::create_directory(folder.path() / "one");
    fs::create_directory(folder.path() / "two");

    const FolderListing one = files.listFolder(folder / "one");
    const FolderListing oneAgain = files.listFolder(folder / "one\\");
    const FolderListing two = files.listFolder(folder / "two");

    ASSERT_TRUE(one.opened && oneAgain.opened && two.opened);
    EXPECT_EQ(one.identity, oneAgain.identity);
    EXPECT_NE(one.identity, two.identity);
    EXPECT_TRUE(one.files.empty() && one.subfolders.empty());
}

TEST_F(Win32Files, ListsASubfolderThatAListingFound) {
    folder.write("News\\daily.url", "");

    const FolderListing top = files.listFolder(folder.path().string());
    ASSERT_EQ(top.subfolders.size(), 1U);
    const FolderListing news = files.listSubfolder(top.subfolders.front());

    ASSERT_TRUE(news.opened);
    EXPECT_EQ(news.files, (std::vector<FileEntry>{{folder / "News\\daily.url", true}}));
}

TEST_F(Win32Files, SaysWhyAFolderCannotBeOpened) {
    folder.write("file.url", "");

    for (const std::string& path : {folder / "missing", folder / "file.url"}) {
        const FolderListing listing = files.listFolder(path);
        EXPECT_FALSE(listing.opened) << path;
        EXPECT_FALSE(listing.whyNot.empty()) << path;
        EXPECT_TRUE(listing.files.empty() && listing.subfolders.empty()) << path;
    }
}

TEST_F(Win32Files, ReadsLinesEndedByCrLfOrLf) {
    folder.write("lines.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/\nlast\rline");
    std::unique_ptr<LineReader> reader = files.openForReading({folder / "lines.url", true});
    ASSERT_NE(reader, nullptr);

    std::vector<std::string> lines;
    for (std::string line; reader->readLine(line);) {
        lines.push_back(line);
    }

    EXPECT_EQ(lines, (std::vector<std::string>{"[InternetShortcut]", "URL=http://127.0.0.1/",
                                               "last\rline"}));
}

TEST_F(Win32Files, OpensNothingThatIsNotARegularFile) {
    fs::create_directory(folder.path() / "folder.url");

    EXPECT_EQ(files.openForReading({folder / "missing.url", true}), nullptr);
    EXPECT_EQ(files.openForReading({folder / "folder.url", true}), nullptr);
    folder.write("listed-odd.url", "URL=x");
    EXPECT_EQ(files.openForReading({folder / "listed-odd.url", false}), nullptr);
}

}  // namespace
}  // namespace velmora
