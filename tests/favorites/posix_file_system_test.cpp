/*
 * Checks the POSIX file system against real files, links, pipes and sockets in a temporary folder:
 * how a folder is listed, what may be opened, and how a reader cuts a file into lines. The tests
 * create their entries directly, then look at them through listFolder or openForReading. The table
 * of line cases goes through readLines, which takes a file's content all the way from disk to a
 * vector of lines.
 */
#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class PosixFiles : public testing::Test {
protected:
    test::TempFolder folder;
    posix::PosixFileSystem files;

    // Collects what readLine yields until it returns false, so an empty result means that the
    // first call already found no line. A null reader is reported as a failure and then skips the
    // loop instead of being dereferenced.
    std::vector<std::string> readLines(const std::string& content) {
        folder.write("lines.url", content);
        std::unique_ptr<LineReader> reader = files.openForReading(folder / "lines.url");
        EXPECT_NE(reader, nullptr);
        std::vector<std::string> lines;
        for (std::string line; reader != nullptr && reader->readLine(line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Returns void because ASSERT_EQ needs it; a failure here ends the helper, not the test that
    // called it.
    void makeFifo(const std::string& name) {
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0);
    }
};

TEST_F(PosixFiles, ListsFilesAndFoldersApartInCaseInsensitiveNameOrder) {
    for (const char* name : {"b.url", "A.url", "c.txt", "_z.url", "B.url"}) {
        folder.write(name, "");
    }
    fs::create_directory(folder.path() / "beta");
    fs::create_directory(folder.path() / "Alpha");

    const FolderListing listing = files.listFolder(folder.path().string());

    ASSERT_TRUE(listing.opened);
    // The underscore sorts after the letters, as it does when names are compared in upper case: it
    // lies above Z but below a. B.url and b.url differ in case alone, and the capital comes first
    // although b.url was created earlier.
    EXPECT_EQ(listing.files,
              (std::vector<std::string>{folder / "A.url", folder / "B.url", folder / "b.url",
                                        folder / "c.txt", folder / "_z.url"}));
    EXPECT_EQ(listing.subfolders, (std::vector<std::string>{folder / "Alpha", folder / "beta"}));
}

TEST_F(PosixFiles, ListsALinkToAFolderAsAFolderWithTheTargetsIdentity) {
    fs::create_directory(folder.path() / "real");
    fs::create_directory_symlink(folder.path() / "real", folder.path() / "link");
    fs::create_symlink(folder.path() / "nowhere", folder.path() / "dangling.url");
    fs::create_directory_symlink(folder.path() / "loop", folder.path() / "loop");

    const FolderListing top = files.listFolder(folder.path().string());
    const FolderListing real = files.listFolder(folder / "real");
    const FolderListing link = files.listFolder(folder / "link");

    EXPECT_EQ(top.subfolders, (std::vector<std::string>{folder / "link", folder / "real"}));
    // Neither link resolves, one because its target is missing and the other because it points at
    // itself, so both are listed as files rather than dropped.
    EXPECT_EQ(top.files, (std::vector<std::string>{folder / "dangling.url", folder / "loop"}));
    ASSERT_TRUE(real.opened && link.opened);
    // Both paths reach one directory, so a caller can tell from the identity that it has been
    // there before, whichever name it used.
    EXPECT_EQ(link.identity, real.identity);
    EXPECT_NE(top.identity, real.identity);
}

TEST_F(PosixFiles, SaysWhyAFolderCannotBeOpened) {
    folder.write("file.url", "");
    makeFifo("pipe");

    const FolderListing missing = files.listFolder(folder / "missing");
    const FolderListing file = files.listFolder(folder / "file.url");
    const FolderListing pipe = files.listFolder(folder / "pipe");
    const FolderListing empty = files.listFolder("");

    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.whyNot, "No such file or directory");
    // Something that exists but is no folder gives another reason than a missing path, and the
    // empty path counts as missing.
    EXPECT_EQ(file.whyNot, "Not a directory");
    EXPECT_EQ(pipe.whyNot, "Not a directory");
    EXPECT_EQ(empty.whyNot, "No such file or directory");
}

// What no one can open, root included: none of these is a regular file.
TEST_F(PosixFiles, NeverOpensWhatIsNotARegularFile) {
    makeFifo("pipe.url");
    fs::create_symlink(folder.path() / "nowhere", folder.path() / "dangling.url");
    // The device itself would open and supply zero bytes without end, so the link has to be judged
    // by its target.
    fs::create_symlink("/dev/zero", folder.path() / "device.url");
    fs::create_directory(folder.path() / "folder.url");
    const std::string socketPath = folder / "socket.url";
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure was zeroed and its last path byte is left alone, so the copied path stays
    // NUL-terminated.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    for (const char* name :
         {"pipe.url", "dangling.url", "device.url", "folder.url", "socket.url", "missing.url"}) {
        EXPECT_EQ(files.openForReading(folder / name), nullptr) << name;
    }
    // A pipe that anyone had opened for reading would take a writer now.
    const int writer = ::open((folder / "pipe.url").c_str(), O_WRONLY | O_NONBLOCK);
    // A write-only, nonblocking open of a pipe fails with ENXIO while no reader holds it, so this
    // also catches a descriptor left open by openForReading.
    EXPECT_EQ(writer, -1);
    EXPECT_EQ(errno, ENXIO);
    ::close(socket);
}

TEST_F(PosixFiles, ReadsAFileThroughALink) {
    folder.write("real.url", "[InternetShortcut]\r\n");
    fs::create_symlink(folder.path() / "real.url", folder.path() / "link.url");

    std::unique_ptr<LineReader> reader = files.openForReading(folder / "link.url");
    ASSERT_NE(reader, nullptr);
    std::string line;
    EXPECT_TRUE(reader->readLine(line));
    EXPECT_EQ(line, "[InternetShortcut]");
}

// A file's whole content and the lines it should yield, without their line ends.
struct LinesCase {
    std::string content;
    std::vector<std::string> lines;
};

// Some contents run to thousands of characters, so only the first 40 are printed.
void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.content.substr(0, 40));
}

class PosixLines : public PosixFiles, public testing::WithParamInterface<LinesCase> {};

TEST_P(PosixLines, EndAtCrLfOrALoneLfAndStopAfterAnOverlongOne) {
    EXPECT_EQ(readLines(GetParam().content), GetParam().lines);
}

// Built from the reader's own limit, so the boundary cases below move with it.
const std::string kCap(LineReader::kMaxLineLength, 'x');

// An empty file has no line, while a lone CR LF makes one empty line, and the last line needs no
// line end. A CR is dropped only right before an LF, so "a\rb\n" is a single line and "a\r" keeps
// its CR. A line of exactly kMaxLineLength characters is followed by the next one as usual; with
// one character more it comes back cut to the cap and ends the reading, so "b" is not reached.
INSTANTIATE_TEST_SUITE_P(
    Table, PosixLines,
    testing::Values(LinesCase{"", {}}, LinesCase{"\r\n", {""}}, LinesCase{"a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"a\nb", {"a", "b"}}, LinesCase{"a\rb\n", {"a\rb"}},
                    LinesCase{"a\r\n\r\nb", {"a", "", "b"}}, LinesCase{"a\r", {"a\r"}},
                    // Lines across the reads' chunk boundary.
                    LinesCase{std::string(5000, 'y') + "\r\nb", {std::string(5000, 'y'), "b"}},
                    LinesCase{std::string(4095, 'y') + "\r\nb", {std::string(4095, 'y'), "b"}},
                    // The longest line, its CR last in one chunk and its LF first in the next.
                    LinesCase{kCap + "\r\nb", {kCap, "b"}}, LinesCase{kCap + "\nb", {kCap, "b"}},
                    LinesCase{kCap + "y\r\nb", {kCap}}, LinesCase{kCap + "yyyy", {kCap}}));

TEST_F(PosixFiles, ReadsAHugeFileWithoutLineBreaksOnlyAsFarAsTheCap) {
    folder.write("huge.url", "[InternetShortcut]");
    // Growing the file adds zero bytes and no line break, so without the cap the first line would
    // take 500 MiB of memory.
    fs::resize_file(folder.path() / "huge.url", 500ull * 1024 * 1024);

    std::unique_ptr<LineReader> reader = files.openForReading(folder / "huge.url");
    ASSERT_NE(reader, nullptr);
    std::string line;
    ASSERT_TRUE(reader->readLine(line));
    EXPECT_EQ(line.size(), LineReader::kMaxLineLength);
    EXPECT_TRUE(line.starts_with("[InternetShortcut]"));
    // The rest of the overlong line must not come back as further lines.
    EXPECT_FALSE(reader->readLine(line));
}

TEST_F(PosixFiles, ClosesTheFileWithItsReader) {
    folder.write("a.url", "[InternetShortcut]\r\n");
    const fs::path descriptors = "/proc/self/fd";
    // Counts the entries of /proc/self/fd, one for each open descriptor. Listing that folder takes
    // a descriptor of its own, which adds the same one to each count, so only the difference
    // between two counts has a meaning.
    const auto countOpen = [&] {
        return std::distance(fs::directory_iterator(descriptors), fs::directory_iterator());
    };
    const auto before = countOpen();

    auto reader = files.openForReading(folder / "a.url");
    EXPECT_EQ(countOpen(), before + 1);
    reader.reset();
    EXPECT_EQ(countOpen(), before);
}

}  // namespace
}  // namespace velmora
