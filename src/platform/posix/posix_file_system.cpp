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

// Closes the folder on every path out of listFolder.
struct FolderStream {
    DIR* stream = nullptr;
    ~FolderStream() {
        if (stream != nullptr) {
            ::closedir(stream);
        }
    }
};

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

}  // namespace

FolderListing PosixFileSystem::listFolder(const std::string& path) {
    FolderListing listing;
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        listing.whyNot = errorText(errno);
        return listing;
    }
    FolderStream stream{::fdopendir(folder)};
    if (stream.stream == nullptr) {
        listing.whyNot = errorText(errno);
        ::close(folder);
        return listing;
    }
    struct stat status {};
    if (::fstat(folder, &status) != 0) {
        listing.whyNot = errorText(errno);
        return listing;
    }
    listing.identity = {static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};

    const std::string prefix = path.ends_with('/') ? path : path + '/';
    errno = 0;
    while (const dirent* entry = ::readdir(stream.stream)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const EntryKind kind = kindOf(folder, *entry);
        if (kind == EntryKind::Folder) {
            listing.subfolders.push_back(prefix + entry->d_name);
        } else {
            listing.files.push_back({prefix + entry->d_name, kind == EntryKind::RegularFile});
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

std::unique_ptr<LineReader> PosixFileSystem::openForReading(const FileEntry& file) {
    if (!file.regular) {
        return nullptr;
    }
    // The listing already said it is regular. Should it have become a pipe
    // or a folder since, O_NONBLOCK keeps both the open and the reads from
    // waiting, and the line cap bounds what a device could hand out; a check
    // after the open could not undo the open, and costs as much as the open.
    const int descriptor = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::make_unique<PosixLineReader>(descriptor);
}

}  // namespace velmora::posix
