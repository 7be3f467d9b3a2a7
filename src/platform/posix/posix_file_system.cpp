#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/support/chunked_line_reader.h"
#include "platform/support/name_order.h"

namespace velmora::posix {

namespace {

std::string errorText(int error) {
    return std::generic_category().message(error);
}

// An open folder: its stream, and through it the descriptor that the
// folder's entries are opened relative to. Closed when the listing and the
// last of its entries are gone.
class PosixFolderHold : public FolderHold {
public:
    explicit PosixFolderHold(DIR* stream) : stream_(stream) {}
    ~PosixFolderHold() override { ::closedir(stream_); }
    PosixFolderHold(const PosixFolderHold&) = delete;
    PosixFolderHold& operator=(const PosixFolderHold&) = delete;

    int descriptor() const { return ::dirfd(stream_); }

private:
    DIR* stream_;
};

// The name of an entry: what follows the last separator of its path.
std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The descriptor an entry is opened relative to, and the name to open: the
// folder it was listed in, or, for an entry that names no folder, its path.
struct Place {
    int folder;
    std::string name;
};

Place placeOf(const std::string& path, const std::shared_ptr<const FolderHold>& hold) {
    if (const auto* folder = dynamic_cast<const PosixFolderHold*>(hold.get())) {
        return {folder->descriptor(), nameOf(path)};
    }
    return {AT_FDCWD, path};
}

enum class EntryKind { Folder, RegularFile, OtherFile };

EntryKind kindOf(mode_t mode) {
    return S_ISDIR(mode)   ? EntryKind::Folder
           : S_ISREG(mode) ? EntryKind::RegularFile
                           : EntryKind::OtherFile;
}

// What the folder's own record says, and for a link (or a file system that
// does not say) what stat finds at its end; a link to nothing is a file
// that is not regular.
EntryKind kindOf(int folder, const dirent& entry) {
    switch (entry.d_type) {
        case DT_DIR:
            return EntryKind::Folder;
        case DT_REG:
            return EntryKind::RegularFile;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat target {};
            return ::fstatat(folder, entry.d_name, &target, 0) == 0 ? kindOf(target.st_mode)
                                                                    : EntryKind::OtherFile;
        }
        default:
            return EntryKind::OtherFile;
    }
}

class PosixLineReader : public ChunkedLineReader {
public:
    explicit PosixLineReader(int file) : file_(file) {}
    ~PosixLineReader() override { ::close(file_); }
    PosixLineReader(const PosixLineReader&) = delete;
    PosixLineReader& operator=(const PosixLineReader&) = delete;

protected:
    std::size_t readChunk(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t count = ::read(file_, buffer, size);
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                return 0;
            }
        }
    }

private:
    int file_;
};

// Lists the folder `place` names; `path` is its full path, for people.
FolderListing listAt(const Place& place, const std::string& path) {
    FolderListing listing;
    const int folder =
        ::openat(place.folder, place.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        listing.whyNot = errorText(errno);
        return listing;
    }
    DIR* stream = ::fdopendir(folder);
    if (stream == nullptr) {
        listing.whyNot = errorText(errno);
        ::close(folder);
        return listing;
    }
    const auto hold = std::make_shared<const PosixFolderHold>(stream);
    struct stat status {};
    if (::fstat(folder, &status) != 0) {
        listing.whyNot = errorText(errno);
        return listing;
    }
    listing.identity = {static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};

    const std::string prefix = path.ends_with('/') ? path : path + '/';
    errno = 0;
    while (const dirent* entry = ::readdir(stream)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const EntryKind kind = kindOf(folder, *entry);
        if (kind == EntryKind::Folder) {
            listing.subfolders.push_back({prefix + entry->d_name, hold});
        } else {
            listing.files.push_back({prefix + entry->d_name, kind == EntryKind::RegularFile, hold});
        }
        errno = 0;
    }
    if (errno != 0) {
        listing = FolderListing{};
        listing.whyNot = errorText(errno);
        return listing;
    }
    sortByName(listing.files, prefix.size());
    sortByName(listing.subfolders, prefix.size());
    listing.opened = true;
    return listing;
}

}  // namespace

FolderListing PosixFileSystem::listFolder(const std::string& path) {
    return listAt({AT_FDCWD, path}, path);
}

FolderListing PosixFileSystem::listSubfolder(const FolderEntry& folder) {
    const Place place = placeOf(folder.path, folder.parent);
    return listAt(place, folder.path);
}

std::unique_ptr<LineReader> PosixFileSystem::openForReading(const FileEntry& file) {
    if (!file.regular) {
        return nullptr;
    }
    // The listing already said it is regular. Should it have become a pipe
    // or a folder since, O_NONBLOCK keeps both the open and the reads from
    // waiting, and the line cap bounds what a device could hand out; a check
    // after the open could not undo the open, and costs as much as the open.
    // O_NOCTTY: a terminal in its place must not become ours to be hung
    // up or interrupted from.
    const Place place = placeOf(file.path, file.folder);
    const int descriptor =
        ::openat(place.folder, place.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::make_unique<PosixLineReader>(descriptor);
}

}  // namespace velmora::posix
