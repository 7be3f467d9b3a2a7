/*
 * Checks the POSIX file system against real files: how folders are listed, how entries found by a
 * listing are opened later, and how lines are read. Most tests build a temporary folder, list it
 * and then pass the entries back to the same object, often after changing the tree in between.
 * Others make an entry by hand and mark it regular, to stand for a listing that has gone out of
 * date. The line rules have a table of their own, run through the fixture's readLines.
 */
#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/case_names.h"
#include "support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class PosixFiles : public testing::Test {
protected:
    test::TempFolder folder;
    posix::PosixFileSystem files;

    // Writes the content to a file and gathers lines until the reader reports no more. A missing
    // reader fails the test but yields an empty list, so the caller can still compare.
    std::vector<std::string> readLines(const std::string& content) {
        folder.write("lines.url", content);
        std::unique_ptr<LineReader> reader = files.openForReading({folder / "lines.url", true});
        EXPECT_NE(reader, nullptr);
        std::vector<std::string> lines;
        for (std::string line; reader != nullptr && reader->readLine(line);) {
            lines.push_back(line);
        }
        return lines;
    }

    void makeFifo(const std::string& name) {
        // A fatal assertion returns only from this helper, not from the test that called it.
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
    // Names compare as if in upper case: "_" sorts after "C" but would sort before "c", so
    // "_z.url" comes last. "B.url" and "b.url" are equal that way, and the tie goes to the capital
    // by byte value.
    EXPECT_EQ(listing.files, (std::vector<FileEntry>{{folder / "A.url", true},
                                                     {folder / "B.url", true},
                                                     {folder / "b.url", true},
                                                     {folder / "c.txt", true},
                                                     {folder / "_z.url", true}}));
    EXPECT_EQ(listing.subfolders,
              (std::vector<FolderEntry>{{folder / "Alpha"}, {folder / "beta"}}));
}

TEST_F(PosixFiles, ListsALinkToAFolderAsAFolderWithTheTargetsIdentity) {
    fs::create_directory(folder.path() / "real");
    fs::create_directory_symlink(folder.path() / "real", folder.path() / "link");
    fs::create_symlink(folder.path() / "nowhere", folder.path() / "dangling.url");
    // A link to itself can never be resolved, so like the dangling one it is listed among the
    // files and marked as not regular.
    fs::create_directory_symlink(folder.path() / "loop", folder.path() / "loop");

    const FolderListing top = files.listFolder(folder.path().string());
    const FolderListing real = files.listFolder(folder / "real");
    const FolderListing link = files.listFolder(folder / "link");

    EXPECT_EQ(top.subfolders, (std::vector<FolderEntry>{{folder / "link"}, {folder / "real"}}));
    EXPECT_EQ(top.files,
              (std::vector<FileEntry>{{folder / "dangling.url", false}, {folder / "loop", false}}));
    ASSERT_TRUE(real.opened && link.opened);
    // Equal identities are what lets a walk notice that a link has led it to a folder it already
    // knows; the paths alone differ.
    EXPECT_EQ(link.identity, real.identity);
    EXPECT_NE(top.identity, real.identity);
}

TEST_F(PosixFiles, SaysWhyAFolderCannotBeOpened) {
    folder.write("file.url", "");
    makeFifo("pipe");

    const FolderListing missing = files.listFolder(folder / "missing");
    const FolderListing file = files.listFolder(folder / "file.url");
    // Opening a pipe for reading would normally wait for a writer, and there is none here, so the
    // listing must refuse it without waiting.
    const FolderListing pipe = files.listFolder(folder / "pipe");
    const FolderListing empty = files.listFolder("");

    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.whyNot, "No such file or directory");
    EXPECT_EQ(file.whyNot, "Not a directory");
    EXPECT_EQ(pipe.whyNot, "Not a directory");
    EXPECT_EQ(empty.whyNot, "No such file or directory");
}

// The walk goes on from the folder itself, not from a path that a rename
// above it has made wrong.
TEST_F(PosixFiles, ReachesASubfolderAndItsFilesAfterTheParentWasRenamed) {
    folder.write("top/sub/a.url", "[InternetShortcut]\r\n");
    const FolderListing top = files.listFolder(folder / "top");
    ASSERT_EQ(top.subfolders.size(), 1u);
    fs::rename(folder.path() / "top", folder.path() / "moved");

    const FolderListing sub = files.listSubfolder(top.subfolders.front());

    ASSERT_TRUE(sub.opened) << sub.whyNot;
    // The entry keeps the path it had when the parent was listed, although nothing is there any
    // more. That the file still opens below shows that the path serves as a name and is not what
    // the opening goes by.
    EXPECT_EQ(sub.files, (std::vector<FileEntry>{{folder / "top/sub/a.url", true}}));
    const auto reader = files.openForReading(sub.files.front());
    std::string line;
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->readLine(line));
    EXPECT_EQ(line, "[InternetShortcut]");
}

TEST_F(PosixFiles, SaysWhyASubfolderGoneSinceItsParentWasListedCannotBeListed) {
    fs::create_directories(folder.path() / "top" / "sub");
    folder.write("top/file", "");
    const FolderListing top = files.listFolder(folder / "top");
    ASSERT_EQ(top.subfolders.size(), 1u);
    fs::rename(folder.path() / "top" / "sub", folder.path() / "top" / "renamed");
    // A file now bears the subfolder's old name. The same entry is tried twice, first against this
    // file and then against nothing, so each call must look the name up afresh and give the reason
    // that holds at that moment.
    fs::rename(folder.path() / "top" / "file", folder.path() / "top" / "sub");

    EXPECT_EQ(files.listSubfolder(top.subfolders.front()).whyNot, "Not a directory");
    fs::remove(folder.path() / "top" / "sub");
    EXPECT_EQ(files.listSubfolder(top.subfolders.front()).whyNot, "No such file or directory");
}

// What no one can open, root included: none of these is a regular file.
TEST_F(PosixFiles, ListsWhatIsNotARegularFileAsSuchAndNeverOpensIt) {
    folder.write("real.url", "[InternetShortcut]\r\n");
    fs::create_symlink(folder.path() / "real.url", folder.path() / "link.url");
    makeFifo("pipe.url");
    fs::create_symlink(folder.path() / "nowhere", folder.path() / "dangling.url");
    fs::create_symlink("/dev/zero", folder.path() / "device.url");
    const std::string socketPath = folder / "socket.url";
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and the copy leaves out its last byte, so the path stays
    // terminated. The bind below is what creates the socket file.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    const FolderListing listing = files.listFolder(folder.path().string());

    EXPECT_EQ(listing.files, (std::vector<FileEntry>{{folder / "dangling.url", false},
                                                     {folder / "device.url", false},
                                                     {folder / "link.url", true},
                                                     {folder / "pipe.url", false},
                                                     {folder / "real.url", true},
                                                     {folder / "socket.url", false}}));
    for (const FileEntry& file : listing.files) {
        // Only the two entries marked regular, the file and the link to it, may yield a reader;
        // the others must give null.
        EXPECT_EQ(files.openForReading(file) != nullptr, file.regular) << file.path;
    }
    // A pipe that anyone had opened for reading would take a writer now.
    EXPECT_EQ(::open((folder / "pipe.url").c_str(), O_WRONLY | O_NONBLOCK), -1);
    // ENXIO is the answer to a non-blocking open for writing when no one has the pipe open for
    // reading.
    EXPECT_EQ(errno, ENXIO);
    ::close(socket);
}

// The listing is older than the open: what has become a pipe or a folder
// since neither blocks nor yields a line.
TEST_F(PosixFiles, AFileNoLongerRegularNeitherBlocksNorYieldsLines) {
    makeFifo("pipe.url");
    fs::create_directory(folder.path() / "folder.url");

    // The entries claim to be regular, as an older listing would have said. Either no reader or a
    // reader without lines is accepted here, while a missing file must give no reader at all.
    for (const char* name : {"pipe.url", "folder.url"}) {
        std::unique_ptr<LineReader> reader = files.openForReading({folder / name, true});
        std::string line;
        EXPECT_FALSE(reader != nullptr && reader->readLine(line)) << name;
    }
    EXPECT_EQ(files.openForReading({folder / "missing.url", true}), nullptr);
}

// A session leader without a terminal takes the first terminal it opens as
// its own unless told not to; a shortcut swapped for a link to one must not
// hand the program a controlling terminal (and with it SIGHUP and SIGINT
// from whoever holds the other end).
TEST_F(PosixFiles, OpeningATerminalNeverMakesItTheControllingTerminal) {
    // Done in a child, because setsid changes the session of the whole process and fails for a
    // process group leader. The exit code carries the result: 0 for no controlling terminal, 1 for
    // having gained one, 2 for a failed setup and 3 for a terminal that did not open.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setsid() < 0) {
            ::_exit(2);
        }
        // O_NOCTTY keeps the test's own open from giving the child a controlling terminal, which
        // would spoil the result.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            ::_exit(2);
        }
        const std::string terminal = folder / "terminal.url";
        if (::symlink(::ptsname(master), terminal.c_str()) != 0) {
            ::_exit(2);
        }
        const auto reader = files.openForReading({terminal, true});
        // Without a successful open the check below would pass and prove nothing, so this case has
        // its own code.
        if (reader == nullptr) {
            ::_exit(3);
        }
        // Opening /dev/tty succeeds only for a process with a controlling terminal.
        ::_exit(::open("/dev/tty", O_RDONLY | O_NOCTTY) >= 0 ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

struct LinesCase {
    std::string content;
    std::vector<std::string> lines;
};

// Shows only the first 40 characters, since some contents are as long as the cap or longer.
void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.content.substr(0, 40));
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PosixLines : public PosixFiles, public testing::WithParamInterface<LinesCase> {};

TEST_P(PosixLines, EndAtCrLfOrALoneLfAndStopAfterAnOverlongOne) {
    EXPECT_EQ(readLines(GetParam().content), GetParam().lines);
}

// Exactly as long as the longest line a reader gives out, so one added character tests the limit.
const std::string kCap(LineReader::kMaxLineLength, 'x');

// A CR is dropped only right before an LF: "a\rb\n" gives "a\rb", and a final "a\r" keeps its CR.
// The line end does not count towards the cap, so kCap + "\r\nb" gives both lines, but in kCap +
// "\r" the CR is one byte too many. After a cut line reading stops, so the "b" in kCap + "y\r\nb"
// never appears. Empty content gives no line, while a lone "\r\n" gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Table, PosixLines,
    testing::Values(LinesCase{"", {}}, LinesCase{"\r\n", {""}}, LinesCase{"a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"a\nb", {"a", "b"}}, LinesCase{"a\rb\n", {"a\rb"}},
                    LinesCase{"a\r\n\r\nb", {"a", "", "b"}}, LinesCase{"a\r", {"a\r"}},
                    // A line over many reads, and one whose CR ends the first 512-byte
                    // read and whose LF begins the next.
                    LinesCase{std::string(5000, 'y') + "\r\nb", {std::string(5000, 'y'), "b"}},
                    LinesCase{std::string(511, 'y') + "\r\nb", {std::string(511, 'y'), "b"}},
                    // The longest line is kept whole; one byte more ends the reading.
                    LinesCase{kCap + "\r\nb", {kCap, "b"}}, LinesCase{kCap + "\nb", {kCap, "b"}},
                    LinesCase{kCap + "y\r\nb", {kCap}}, LinesCase{kCap + "yyyy", {kCap}},
                    // Unterminated at the end of the file, one byte over the cap.
                    LinesCase{kCap + "y", {kCap}}, LinesCase{kCap + "\r", {kCap}},
                    LinesCase{"a\r\n" + kCap + "y", {"a", kCap}}),
    test::byField(&LinesCase::content));

TEST_F(PosixFiles, ReadsAHugeFileWithoutLineBreaksOnlyAsFarAsTheCap) {
    folder.write("huge.url", "[InternetShortcut]");
    fs::resize_file(folder.path() / "huge.url", 500ull * 1024 * 1024);

    std::unique_ptr<LineReader> reader = files.openForReading({folder / "huge.url", true});
    ASSERT_NE(reader, nullptr);
    std::string line;
    ASSERT_TRUE(reader->readLine(line));
    // The header and the zero bytes after it form one line, cut at the cap. The next read must
    // fail at once instead of going on through the remaining 500 MiB.
    EXPECT_EQ(line.size(), LineReader::kMaxLineLength);
    EXPECT_TRUE(line.starts_with("[InternetShortcut]"));
    EXPECT_FALSE(reader->readLine(line));
}

TEST_F(PosixFiles, ClosesTheFileWithItsReader) {
    folder.write("a.url", "[InternetShortcut]\r\n");
    const fs::path descriptors = "/proc/self/fd";
    const auto countOpen = [&] {
        // Walking the folder takes a descriptor of its own, which is counted in each call and so
        // cancels out when two counts are compared.
        return std::distance(fs::directory_iterator(descriptors), fs::directory_iterator());
    };
    const auto before = countOpen();

    auto reader = files.openForReading({folder / "a.url", true});
    EXPECT_EQ(countOpen(), before + 1);
    // The reader alone owns the open file, so destroying it must bring the count back.
    reader.reset();
    EXPECT_EQ(countOpen(), before);
}

}  // namespace
}  // namespace velmora
