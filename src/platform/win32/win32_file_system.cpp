/*
 * Lists folders with the Win32 find calls and opens files for reading line by line. listFolder
 * first identifies the folder, then sorts its entries into files and subfolders; listSubfolder
 * does the same for an entry's path. Windows errors are not thrown: a listing gives the reason in
 * whyNot, and openForReading returns null. Small owner classes close the handles, and a reader
 * keeps its file open until it is destroyed.
 */
#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include "platform/support/chunked_line_reader.h"
#include "platform/support/name_order.h"

namespace velmora::win32 {

namespace {

// Gives the system's message without its trailing line break, or a text such as "error 5" when the
// system has none for the code.
std::string errorText(DWORD error) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
    // FormatMessageA allocated the text, so it is freed here; when it failed the pointer is still
    // null, which LocalFree accepts.
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return message;
}

// Closes a handle on every path out.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    // A copy would close the same handle twice.
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Search handles must be closed with FindClose, not CloseHandle, so they need an owner of their
// own.
class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            FindClose(handle_);
        }
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// The volume's serial number and the file index together name the folder, whatever path led to it.
// On failure identity is left untouched and whyNot is filled.
bool identify(const std::string& path, FolderIdentity& identity, std::string& whyNot) {
    // Backup semantics is what lets CreateFile open a folder.
    OwnedHandle folder(CreateFileA(path.c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (folder.get() == INVALID_HANDLE_VALUE ||
        GetFileInformationByHandle(folder.get(), &information) == FALSE) {
        whyNot = errorText(GetLastError());
        return false;
    }
    identity.volume = information.dwVolumeSerialNumber;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    identity.index =
        static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow;
    return true;
}

// The NUL checks let longer names such as ".git" or "..." through as real entries.
bool isDotEntry(const char* name) {
    return (name[0] == '.' && name[1] == '\0') ||
           (name[0] == '.' && name[1] == '.' && name[2] == '\0');
}

// Takes over the file handle and supplies the base class with raw chunks.
class Win32LineReader : public ChunkedLineReader {
public:
    explicit Win32LineReader(HANDLE file) : file_(file) {}

protected:
    std::size_t readChunk(char* buffer, std::size_t size) override {
        DWORD count = 0;
        if (ReadFile(file_.get(), buffer, static_cast<DWORD>(size), &count, nullptr) == FALSE) {
            return 0;
        }
        return count;
    }

private:
    OwnedHandle file_;
};

}  // namespace

FolderListing Win32FileSystem::listFolder(const std::string& path) {
    FolderListing listing;
    if (!identify(path, listing.identity, listing.whyNot)) {
        return listing;
    }
    // The prefix ends in one separator either way: "C:\" stays as it is and "C:\Docs" becomes
    // "C:\Docs\".
    const bool endsInSeparator = !path.empty() && (path.back() == '\\' || path.back() == '/');
    const std::string prefix = endsInSeparator ? path : path + '\\';
    WIN32_FIND_DATAA entry{};
    FindHandle search(FindFirstFileA((prefix + '*').c_str(), &entry));
    if (search.get() == INVALID_HANDLE_VALUE) {
        // Even an empty folder lists "." and "..".
        listing.whyNot = errorText(GetLastError());
        return listing;
    }
    do {
        if (isDotEntry(entry.cFileName)) {
            continue;
        }
        const DWORD attributes = entry.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            listing.subfolders.push_back({prefix + entry.cFileName});
        } else {
            const bool regular = (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
            listing.files.push_back({prefix + entry.cFileName, regular});
        }
    } while (FindNextFileA(search.get(), &entry) != FALSE);
    // FindNextFileA returns FALSE at the end and on failure alike, so the error code tells them
    // apart. It is read at once, before another call can change it.
    const DWORD stopped = GetLastError();
    if (stopped != ERROR_NO_MORE_FILES) {
        // Entries gathered so far are dropped with the identity, so a folder read halfway never
        // looks complete.
        listing = FolderListing{};
        listing.whyNot = errorText(stopped);
        return listing;
    }
    // Windows promises no order for found entries. All paths here share the prefix, whose length
    // goes along.
    sortByName(listing.files, prefix.size());
    sortByName(listing.subfolders, prefix.size());
    // Set only here, once the whole folder has been read.
    listing.opened = true;
    return listing;
}

FolderListing Win32FileSystem::listSubfolder(const FolderEntry& folder) {
    return listFolder(folder.path);
}

std::unique_ptr<LineReader> Win32FileSystem::openForReading(const FileEntry& file) {
    if (!file.regular) {
        return nullptr;
    }
    // Others may still read and write the file while it is open, but not delete or rename it, as
    // delete sharing is not granted.
    const HANDLE opened =
        CreateFileA(file.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // A folder that took the file's place since the listing is not read.
    if (GetFileType(opened) != FILE_TYPE_DISK) {
        // No owner holds the handle yet, so this way out closes it by hand.
        CloseHandle(opened);
        return nullptr;
    }
    return std::make_unique<Win32LineReader>(opened);
}

}  // namespace velmora::win32
