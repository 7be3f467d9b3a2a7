#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/chunked_line_reader.h"
#include "common/name_order.h"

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

bool isFolderEntry(int folder, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
        return true;
    }
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
        return false;
    }
    // A link (or a file system that does not say) is a folder when what it
    // leads to is one; a link to nothing is not.
    struct stat target {};
    return ::fstatat(folder, entry.d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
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
        auto& list = isFolderEntry(folder, *entry) ? listing.subfolders : listing.files;
        list.push_back(prefix + entry->d_name);
        errno = 0;
    }
    if (errno != 0) {
        listing = FolderListing{};
        listing.whyNot = errorText(errno);
        return listing;
    }
    sortByName(listing.files);
    sortByName(listing.subfolders);
    listing.opened = true;
    return listing;
}

std::unique_ptr<LineReader> PosixFileSystem::openForReading(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return nullptr;
    }
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return nullptr;
    }
    auto reader = std::make_unique<PosixLineReader>(file);
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        return nullptr;
    }
    return reader;
}

}  // namespace velmora::posix
