#include "favorites/shortcut_reader.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "support/case_names.h"
#include "support/fake_file_system.h"

namespace velmora {
namespace {

constexpr const char* kPath = "/fav/page.url";
const FileEntry kFile{kPath, true};

struct ShortcutCase {
    std::string firstLine;
    std::string secondLine;
    std::string storedAddress;
    // 1 when the first line already gives the address, 2 when the reader had to go on.
    int linesRead;
};

void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.firstLine) << " / " << testing::PrintToString(c.secondLine);
}

class GetUrl : public testing::TestWithParam<ShortcutCase> {};

// Every file has a third line that must never be read.
TEST_P(GetUrl, CutsTheAddressFromFixedPositionsOfTheFirstTwoLines) {
    fake::FakeFileSystem files;
    files.addFile(kPath, GetParam().firstLine + "\r\n" + GetParam().secondLine +
                             "\r\nURL=http://third.example/\r\n");

    EXPECT_EQ(readShortcutAddress(files, kFile), GetParam().storedAddress);

    std::vector<std::string> expectedLog{"open /fav/page.url"};
    expectedLog.insert(expectedLog.end(), GetParam().linesRead, "read /fav/page.url");
    expectedLog.push_back("close /fav/page.url");
    EXPECT_EQ(files.log.calls(), expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, GetUrl,
    testing::Values(
        ShortcutCase{"[InternetShortcut]", "URL=http://example.com/news/", "example.com/news/", 2},
        ShortcutCase{"[DEFAULT]", "BASEURL=http://example.com/start.html", "example.com/start.html",
                     2},
        ShortcutCase{"URL=http://example.com/a.htm", "URL=http://second.example/",
                     "example.com/a.htm", 1},
        ShortcutCase{"[InternetShortcut]", "URL=", "", 2},
        ShortcutCase{"[InternetShortcut]", "URL=http://", "", 2},
        ShortcutCase{"[InternetShortcut]", "", "", 2},
        ShortcutCase{"[InternetShortcut]", "URL=https://example.com/", "/example.com/", 2},
        ShortcutCase{"[InternetShortcut]", "URL=ftp://example.com/pub/", "xample.com/pub/", 2},
        ShortcutCase{"[InternetShortcut]", "URL=file:///C:/docs/index.htm", "/C:/docs/index.htm",
                     2}),
    test::byField(&ShortcutCase::secondLine));

INSTANTIATE_TEST_SUITE_P(
    FirstLineTest, GetUrl,
    testing::Values(
        // Characters 1 to 4 are not examined, and 5 to 11 must be "http://" exactly.
        ShortcutCase{"1234http://example.com/", "URL=http://second.example/", "example.com/", 1},
        ShortcutCase{"URL=http://", "URL=http://second.example/", "", 1},
        ShortcutCase{"URL=http:/", "URL=http://second.example/", "second.example/", 2},
        ShortcutCase{"URL=HTTP://EXAMPLE.COM/", "[InternetShortcut]", "ortcut]", 2},
        ShortcutCase{"URL=https://example.com/", "URL=http://second.example/", "second.example/",
                     2}),
    test::byField(&ShortcutCase::firstLine));

INSTANTIATE_TEST_SUITE_P(
    SecondLine, GetUrl,
    testing::Values(
        ShortcutCase{"[InternetShortcut]", "url=http://example.com/", "example.com/", 2},
        ShortcutCase{"[InternetShortcut]", "baseurl=http://example.com/", "p://example.com/", 2},
        ShortcutCase{"[InternetShortcut]", "X-BASEURL=http://example.com/", "//example.com/", 2},
        ShortcutCase{"[InternetShortcut]", "BASEURL", "", 2},
        ShortcutCase{"[InternetShortcut]", "URL = http://example.com/", "//example.com/", 2},
        ShortcutCase{"[InternetShortcut]", "URL=http:/", "", 2}),
    test::byField(&ShortcutCase::secondLine));

struct ShortFileCase {
    std::string content;
    std::string storedAddress;
};

void PrintTo(const ShortFileCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.content);
}

class GetUrlOfAShortFile : public testing::TestWithParam<ShortFileCase> {};

// A line the file does not have reads as an empty line.
TEST_P(GetUrlOfAShortFile, ReadsMissingLinesAsEmptyAndClosesTheFile) {
    fake::FakeFileSystem files;
    files.addFile(kPath, GetParam().content);

    EXPECT_EQ(readShortcutAddress(files, kFile), GetParam().storedAddress);
    EXPECT_EQ(files.log.calls().back(), "close /fav/page.url");
}

INSTANTIATE_TEST_SUITE_P(
    Table, GetUrlOfAShortFile,
    testing::Values(ShortFileCase{"", ""}, ShortFileCase{"[InternetShortcut]\r\n", ""},
                    ShortFileCase{"[InternetShortcut]", ""},
                    ShortFileCase{"URL=http://example.com/a.htm", "example.com/a.htm"},
                    // A lone line feed ends a line too; a lone carriage return does not.
                    ShortFileCase{"[InternetShortcut]\nURL=http://example.com/\n", "example.com/"},
                    ShortFileCase{"[InternetShortcut]\rURL=http://example.com/\r\n", ""},
                    // A first line too long for any shortcut is the last one read.
                    ShortFileCase{std::string(20000, 'x') + "\r\nURL=http://example.com/\r\n", ""}),
    test::byField(&ShortFileCase::content));

// nullopt is distinct from the empty address of a file that did open: the collector leaves out the
// one and lists the other. No read or close follows a failed open.
TEST(GetUrl, GivesNothingForAFileThatCannotBeOpened) {
    fake::FakeFileSystem files;
    files.addUnopenableFile(kPath);

    EXPECT_EQ(readShortcutAddress(files, FileEntry{kPath, false}), std::nullopt);
    EXPECT_EQ(files.log.calls(), std::vector<std::string>{"open /fav/page.url"});
}

}  // namespace
}  // namespace velmora
