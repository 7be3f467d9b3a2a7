#pragma once

// Seam: the file system, read-only.
//
// Two services: listing a folder's files and subfolders, and reading a file
// line by line. Nothing is ever written. A walk starts at a folder named by
// its full path and goes on through the entries each listing hands out, each
// reached from the folder it was found in. Paths are full paths in the
// platform's own form; names and lines are bytes, taken as they are.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

// Names one folder however it was reached (through links or not): the same
// for the same folder, different for different ones. On POSIX systems the
// device and inode numbers; on Windows the volume serial and file index.
struct FolderIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    auto operator<=>(const FolderIdentity&) const = default;
};

// The backend's hold on a folder it has listed, shared by the entries of the
// listing. While an entry lives its folder stays reachable through the hold
// (on POSIX an open descriptor), so the entry is opened relative to it: a
// rename above it during a walk changes nothing, and no full path, however
// deep, is ever handed to the system. A backend without such handles may
// keep the folder's path here instead. Only the backend that made it looks
// inside.
class FolderHold {
public:
    virtual ~FolderHold() = default;
};

// A file as a folder listing delivers it.
struct FileEntry {
    // The full path, for the selection test and for people to read.
    std::string path;
    // Whether it was a regular file, after following links, when the folder
    // was listed. Nothing else is ever opened, so the type check costs no
    // call of its own per file.
    bool regular = false;
    // The folder it was listed in; empty means "open it by its path".
    std::shared_ptr<const FolderHold> folder = {};

    // The same entry: the same path, the same type (however it is reached).
    bool operator==(const FileEntry& other) const {
        return path == other.path && regular == other.regular;
    }
};

// A folder inside a listed folder, to be listed in turn with listSubfolder.
struct FolderEntry {
    // The full path, for people to read.
    std::string path;
    // The folder it was listed in; empty means "list it by its path".
    std::shared_ptr<const FolderHold> parent = {};

    bool operator==(const FolderEntry& other) const { return path == other.path; }
};

// What a folder holds, each entry once, with full paths. Both lists are in
// case-insensitive name order (see name_order.h), as an NTFS volume delivers
// them, so a tree is walked in the same order on every platform.
struct FolderListing {
    // False when the folder could not be opened; `whyNot` then says why, in
    // words for people, and the rest is empty.
    bool opened = false;
    std::string whyNot;
    FolderIdentity identity;
    // Every entry that is not a folder: regular files, and also entries that
    // cannot be opened as files at all (links to nothing, pipes, devices).
    std::vector<FileEntry> files;
    // Every folder, including those reached through a link.
    std::vector<FolderEntry> subfolders;
};

// A file opened for reading. Destroying it closes the file.
class LineReader {
public:
    virtual ~LineReader() = default;

    // Longest line handed out; a shortcut's lines are far shorter.
    static constexpr std::size_t kMaxLineLength = std::size_t{8} * 1024;

    // Reads the next line into `line`, without its terminator. A line ends
    // at CR LF or at a lone LF; a lone CR is part of the line. The last line
    // need not be terminated. Returns false when there is no further line:
    // at the end of the file, or when reading fails. A line longer than
    // kMaxLineLength comes back cut to that length and is the last line
    // handed out: the rest of the file is never read, so no file, however
    // large, costs more than a few kilobytes.
    virtual bool readLine(std::string& line) = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Lists the folder at `path`, the top of a walk. Links to folders are
    // listed as folders.
    virtual FolderListing listFolder(const std::string& path) = 0;

    // Lists a folder that another listing found, reached by its name from
    // the folder it was listed in (on Win32, FindFirstFileA on the parent's
    // path, a separator, the name and "\\*"). A folder removed or renamed
    // since, or refused, comes back not opened with the reason.
    virtual FolderListing listSubfolder(const FolderEntry& folder) = 0;

    // Opens a file of a listing read-only, by its name in its folder. Returns nothing when it
    // cannot be opened; a file the listing did not find regular is never opened. One that has
    // become something else since (a pipe, a folder) is opened and read without waiting, so neither
    // this nor the reader ever blocks.
    virtual std::unique_ptr<LineReader> openForReading(const FileEntry& file) = 0;
};

}  // namespace velmora
