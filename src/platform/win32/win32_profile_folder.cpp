/*
 * Gives a started browser a private profile folder whose open lock file marks it as in use, and
 * clears out folders whose lock nobody holds. make() creates the folder and then its lock, and the
 * object keeps the lock handle until remove() or the destructor closes it. Destruction alone
 * leaves the folder on disk, so an owner that wants it gone calls remove() first;
 * removeAbandoned() can pick up what stays behind. empty() and holdsFiles() share one walk that
 * hides the lock file from them.
 */
#include "platform/win32/win32_profile_folder.h"

#include <random>

#include "platform/browser_automation.h"
#include "platform/failure.h"
#include "platform/win32/folder_removal.h"

namespace velmora::win32 {

namespace {

constexpr const char* kProfilePrefix = "velmora-profile-";
constexpr const char* kOwnerLockName = "velmora.lock";

std::string temporaryFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof path, path);
    // GetTempPathA answers 0 on failure and the size it needs when the buffer is too small. Both
    // give an empty string here, which the callers take as having no temporary folder.
    std::string folder(path, length > 0 && length < sizeof path ? length : 0);
    // Callers add their own separator, so "C:\Temp\" becomes "C:\Temp".
    if (!folder.empty() && folder.back() == '\\') {
        folder.pop_back();
    }
    return folder;
}

// The owner's hold on the folder: no other handle may open the lock while
// it is open, and the system closes it when the owner ends.
HANDLE openLock(const std::string& folder, DWORD disposition) {
    // The reparse flag opens a link found in the lock's place as itself instead of following it.
    // With CREATE_NEW an existing file is an error; with OPEN_EXISTING a missing one is.
    return CreateFileA((folder + "\\" + kOwnerLockName).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                       nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                       nullptr);
}

Failure cannotStart(const std::string& why) {
    return Failure(kCannotCreateObject, "Cannot start the browser: " + why);
}

}  // namespace

void ProfileFolder::removeAbandoned() {
    const std::string temporary = temporaryFolder();
    if (temporary.empty()) {
        return;
    }
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA((temporary + "\\" + kProfilePrefix + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (!folder || link) {
            // In a do-while loop, continue goes to the condition, so the search still moves on to
            // the next entry.
            continue;
        }
        const std::string path = temporary + "\\" + entry.cFileName;
        // A lock that opens has no owner any more; one that is held is
        // refused, and a folder without one is left alone.
        HANDLE lock = openLock(path, OPEN_EXISTING);
        if (lock != INVALID_HANDLE_VALUE) {
            // The handle shares nothing, so the lock file could not be deleted while it is open.
            CloseHandle(lock);
            removeFolderTree(path);
        }
    } while (FindNextFileA(search, &entry) != FALSE);
    FindClose(search);
}

std::unique_ptr<ProfileFolder> ProfileFolder::make() {
    const std::string temporary = temporaryFolder();
    if (temporary.empty()) {
        throw cannotStart("no temporary folder");
    }
    std::random_device random;
    const std::string path = temporary + "\\" + kProfilePrefix + std::to_string(random());
    // This fails when the name already exists, so a repeated random number ends in a Failure and
    // not in two owners sharing a folder.
    if (CreateDirectoryA(path.c_str(), nullptr) == FALSE) {
        throw cannotStart("no profile folder: error " + std::to_string(GetLastError()));
    }
    HANDLE lock = openLock(path, CREATE_NEW);
    if (lock == INVALID_HANDLE_VALUE) {
        RemoveDirectoryA(path.c_str());
        throw cannotStart("cannot lock the profile folder");
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<ProfileFolder>(new ProfileFolder(path, lock));
}

ProfileFolder::ProfileFolder(std::string path, HANDLE ownerLock)
    : path_(std::move(path)), ownerLock_(ownerLock) {}

ProfileFolder::~ProfileFolder() {
    if (ownerLock_ != nullptr) {
        CloseHandle(ownerLock_);
    }
}

bool ProfileFolder::empty() {
    bool empty = true;
    forOwnEntries([&](const WIN32_FIND_DATAA& entry) {
        // removeEntry() stands to the left of && so that it runs for every entry visited. The
        // other way round, the first failure would stop all later removals.
        empty = removeEntry(path_ + "\\" + entry.cFileName, entry.dwFileAttributes) && empty;
        return true;
    });
    return empty;
}

bool ProfileFolder::holdsFiles() const {
    bool holds = false;
    forOwnEntries([&](const WIN32_FIND_DATAA&) {
        holds = true;
        return false;
    });
    return holds;
}

void ProfileFolder::forOwnEntries(const std::function<bool(const WIN32_FIND_DATAA&)>& visit) const {
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &entry);
    // A folder that cannot be listed counts as having no entries: empty() then answers true and
    // holdsFiles() false.
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != ".." && name != kOwnerLockName && !visit(entry)) {
            break;
        }
    } while (FindNextFileA(search, &entry) != FALSE);
    FindClose(search);
}

bool ProfileFolder::remove() {
    // The lock goes last: a folder that cannot be emptied stays one that
    // the next start's sweep knows for abandoned.
    if (empty()) {
        // remove() may be called again after the lock was given up; the null handle keeps it from
        // being closed twice.
        if (ownerLock_ != nullptr) {
            CloseHandle(ownerLock_);
            ownerLock_ = nullptr;
        }
        DeleteFileA((path_ + "\\" + kOwnerLockName).c_str());
        RemoveDirectoryA(path_.c_str());
    }
    // The answer comes from looking the path up, not from the calls above, so a folder that was
    // already gone counts as removed.
    return GetFileAttributesA(path_.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace velmora::win32
