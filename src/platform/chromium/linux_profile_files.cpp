/*
 * Gives the profile policy its file system: where profile folders live, whose they are, and how
 * they are locked, listed and removed. Two locks are kept apart: the flock that lock() takes among
 * runs of this program, and the browser's own links, which browserLetGo() clears only once nothing
 * answers on the socket. Failures come back as null, empty, false or a problem text. Ownership and
 * type are judged with lstat, so a link counts as itself and not as its target.
 */
#include "platform/chromium/linux_profile_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/linux_support/event_wait.h"

namespace velmora::chromium {

namespace {

// Below the state folder: Velmora's own folder, and the profile in it.
constexpr const char* kStateFolderName = "velmora";
constexpr const char* kKeptProfileName = "browser-profile";
// The links a Chromium-family browser keeps in a profile it holds.
constexpr const char* kBrowserLockLinks[] = {"SingletonLock", "SingletonSocket", "SingletonCookie"};
constexpr auto kLetGoInterval = std::chrono::milliseconds(100);

// Holds the flock for as long as it lives: closing the descriptor lets the lock go. A copy would
// close the same descriptor number twice, hence no copying.
class FlockOwnerLock : public cdp::OwnerLock {
public:
    explicit FlockOwnerLock(int descriptor) : descriptor_(descriptor) {}
    ~FlockOwnerLock() override { ::close(descriptor_); }
    FlockOwnerLock(const FlockOwnerLock&) = delete;
    FlockOwnerLock& operator=(const FlockOwnerLock&) = delete;

private:
    int descriptor_;
};

bool isLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Whether a browser answers on the socket that `link` leads to.
bool browserAnswers(const std::string& link) {
    // readlink writes no closing NUL; the zeroed buffer and the byte held back supply it.
    char target[PATH_MAX] = {};
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    sockaddr_un address{};
    // A missing link gives -1. The target must also leave room for a NUL in sun_path, which has
    // 108 bytes on Linux: 107 characters pass, 108 do not.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, target, static_cast<std::size_t>(length));
    // Non-blocking, so that a browser which accepts nothing cannot stall the connect below.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0) {
        return false;
    }
    // A dangling link fails with ENOENT and a socket without a listener with ECONNREFUSED; both
    // count as no answer. errno has to be read before close() can change it.
    const int connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // A listener with a full backlog (a stopped browser) still holds it.
    const bool answers = connected == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(probe);
    return answers;
}

}  // namespace

std::unique_ptr<cdp::OwnerLock> LinuxProfileFiles::lock(const std::string& folder, bool create) {
    const std::string path = join(folder, cdp::kOwnerLockName);
    // O_NOFOLLOW makes the open fail when the lock file's name is a link. Without `create`, a
    // folder that has no lock file gives null, just as one whose lock is held.
    const int descriptor =
        ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (descriptor < 0) {
        return nullptr;
    }
    // LOCK_NB gives up at once when another open of the file holds the lock, even one in this same
    // process.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<FlockOwnerLock>(descriptor);
}

std::string LinuxProfileFiles::keptFolder() {
    // The state folder holds what should last between runs but is no
    // document and no setting: the place for a browser's sign-ins.
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    // A relative or empty value is passed over, as if the variable were unset.
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.local/state";
    } else {
        return {};
    }
    // With XDG_STATE_HOME unset and HOME=/home/u this gives
    // /home/u/.local/state/velmora/browser-profile.
    return join(join(base, kStateFolderName), kKeptProfileName);
}

std::string LinuxProfileFiles::temporaryFolder() {
    return QDir::tempPath().toStdString();
}

std::string LinuxProfileFiles::join(const std::string& parent, const std::string& name) {
    return parent + '/' + name;
}

std::optional<std::string> LinuxProfileFiles::makeUniqueFolder(const std::string& parent,
                                                               const std::string& prefix,
                                                               std::string& problem) {
    // mkdtemp makes the folder readable by its owner only (mode 0700).
    std::string pattern = join(parent, prefix + "XXXXXX");
    // mkdtemp replaces the six X's in place, so `pattern` holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    return pattern;
}

// Returns nothing when the folder can be used, else the reason it cannot. For /a/b/c the loop
// makes /a and /a/b; its failures are ignored because a parent still missing makes the last mkdir
// fail.
std::optional<std::string> LinuxProfileFiles::useOwnFolder(const std::string& path) {
    // Each missing folder on the way is made for this user alone.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
    // EEXIST is let through, but what exists may be a file, a link or someone else's folder, so
    // the checks below decide.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::string(std::strerror(errno));
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return std::string(std::strerror(errno));
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::string("not a folder");
    }
    if (status.st_uid != ::geteuid()) {
        return std::string("it belongs to another user");
    }
    if (::access(path.c_str(), R_OK | W_OK | X_OK) != 0) {
        return std::string("not writable");
    }
    return std::nullopt;
}

std::vector<std::string> LinuxProfileFiles::ownFolders(const std::string& parent,
                                                       const std::string& prefix) {
    std::vector<std::string> folders;
    for (const std::string& name : entryNames(parent)) {
        // rfind from position 0 can match only at the start, so a name with the prefix further in
        // is skipped.
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::string path = join(parent, name);
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
            status.st_uid == ::geteuid()) {
            folders.push_back(path);
        }
    }
    return folders;
}

std::vector<std::string> LinuxProfileFiles::entryNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        // A folder that cannot be opened looks the same to the caller as an empty one.
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(listing);
    return names;
}

bool LinuxProfileFiles::removeEntry(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        // An entry already gone counts as removed; any other error means it could not be examined.
        return errno == ENOENT;
    }
    // A link is removed itself, never what it leads to.
    if (S_ISDIR(status.st_mode)) {
        QDir(QString::fromStdString(path)).removeRecursively();
    } else {
        ::unlink(path.c_str());
    }
    // Success is judged by looking again, so a folder only partly removed gives false.
    return !exists(path);
}

// rmdir refuses a folder with anything in it, so contents are never lost here; a folder that was
// already absent gives true.
bool LinuxProfileFiles::removeEmptyFolder(const std::string& folder) {
    ::rmdir(folder.c_str());
    return !exists(folder);
}

bool LinuxProfileFiles::exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool LinuxProfileFiles::browserLetGo(const std::string& folder, std::chrono::milliseconds timeout) {
    const std::string socket = join(folder, "SingletonSocket");
    // Polled: nothing tells of another process's end.
    QTimer tick;
    // Nothing is connected to the timer: its ticks wake the wait below, so the socket is tried
    // again about every 100 ms.
    tick.start(kLetGoInterval);
    const bool letGo = linux_support::waitUntil([&] { return !browserAnswers(socket); }, timeout);
    if (!letGo) {
        // The links stay in place here, because the browser that answers still holds the profile.
        return false;
    }
    for (const char* name : kBrowserLockLinks) {
        const std::string link = join(folder, name);
        // Only links are removed; an ordinary file or folder of that name is left alone.
        if (isLink(link)) {
            ::unlink(link.c_str());
        }
    }
    return true;
}

}  // namespace velmora::chromium
