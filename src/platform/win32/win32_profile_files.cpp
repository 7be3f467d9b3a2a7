#include "platform/win32/win32_profile_files.h"

#include <shlobj.h>
#include <windows.h>

#include <random>

#include "platform/win32/folder_removal.h"
#include "platform/win32/message_wait.h"

namespace velmora::win32 {

namespace {

constexpr const char* kKeptProfileFolder = "Velmora\\Browser profile";
// The file a Chromium-family browser on Windows holds open in its profile.
constexpr const char* kBrowserLockName = "lockfile";

class HandleOwnerLock : public cdp::OwnerLock {
public:
    explicit HandleOwnerLock(HANDLE handle) : handle_(handle) {}
    ~HandleOwnerLock() override { CloseHandle(handle_); }
    HandleOwnerLock(const HandleOwnerLock&) = delete;
    HandleOwnerLock& operator=(const HandleOwnerLock&) = delete;

private:
    HANDLE handle_;
};

bool isFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

std::string withoutTrailingSeparator(std::string path) {
    while (!path.empty() && path.back() == '\\') {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::unique_ptr<cdp::OwnerLock> Win32ProfileFiles::lock(const std::string& folder, bool create) {
    // No other handle may open the lock while it is open.
    HANDLE handle =
        CreateFileA(join(folder, cdp::kOwnerLockName).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                    nullptr, create ? OPEN_ALWAYS : OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<HandleOwnerLock>(handle);
}

std::string Win32ProfileFiles::keptFolder() {
    // Local application data stays on this machine: a roaming profile
    // would carry a browser's cache from wall to wall.
    char path[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) {
        return {};
    }
    return join(withoutTrailingSeparator(path), kKeptProfileFolder);
}

std::string Win32ProfileFiles::temporaryFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof path, path);
    return withoutTrailingSeparator(
        std::string(path, length > 0 && length < sizeof path ? length : 0));
}

std::string Win32ProfileFiles::join(const std::string& parent, const std::string& name) {
    return parent + "\\" + name;
}

std::optional<std::string> Win32ProfileFiles::makeUniqueFolder(const std::string& parent,
                                                               const std::string& prefix,
                                                               std::string& problem) {
    std::random_device random;
    const std::string path = join(parent, prefix + std::to_string(random()));
    if (CreateDirectoryA(path.c_str(), nullptr) == FALSE) {
        problem = "error " + std::to_string(GetLastError());
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> Win32ProfileFiles::useOwnFolder(const std::string& path) {
    for (std::size_t separator = path.find_first_of("\\/", 3); separator != std::string::npos;
         separator = path.find_first_of("\\/", separator + 1)) {
        CreateDirectoryA(path.substr(0, separator).c_str(), nullptr);
    }
    if (CreateDirectoryA(path.c_str(), nullptr) == FALSE &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
        return "error " + std::to_string(GetLastError());
    }
    if (!isFolder(GetFileAttributesA(path.c_str()))) {
        return std::string("not a folder");
    }
    HANDLE probe = CreateFileA(join(path, "velmora.probe").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        return std::string("not writable");
    }
    CloseHandle(probe);
    return std::nullopt;
}

std::vector<std::string> Win32ProfileFiles::ownFolders(const std::string& parent,
                                                       const std::string& prefix) {
    std::vector<std::string> folders;
    for (const std::string& name : entryNames(parent)) {
        const std::string path = join(parent, name);
        if (name.rfind(prefix, 0) == 0 && isFolder(GetFileAttributesA(path.c_str()))) {
            folders.push_back(path);
        }
    }
    return folders;
}

std::vector<std::string> Win32ProfileFiles::entryNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA(join(folder, "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (FindNextFileA(search, &entry) != FALSE);
    FindClose(search);
    return names;
}

bool Win32ProfileFiles::removeEntry(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || win32::removeEntry(path, attributes);
}

bool Win32ProfileFiles::removeEmptyFolder(const std::string& folder) {
    RemoveDirectoryA(folder.c_str());
    return !exists(folder);
}

bool Win32ProfileFiles::exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32ProfileFiles::browserLetGo(const std::string& folder, std::chrono::milliseconds timeout) {
    // A browser that runs holds its lockfile open; the system closes it,
    // and the file goes, when that browser ends, however it ends.
    const std::string lockFile = join(folder, kBrowserLockName);
    const auto letGo = [&] { return !exists(lockFile) || DeleteFileA(lockFile.c_str()) != FALSE; };
    return waitWithMessages(letGo, timeout);
}

}  // namespace velmora::win32
