#pragma once

// Seam of the profile policy (ProfileFolder): this system's hold on a
// profile folder, and the few file calls the policy makes. Linux has one in
// platform/chromium/ (an flock), Windows in platform/win32/ (a file held
// open unshared).

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::cdp {

// The lock file that says a live Velmora owns the profile folder it is in.
inline constexpr const char* kOwnerLockName = "velmora.lock";

// Held while a profile folder is ours; let go when destroyed, and by the
// system when this process ends, however it ends.
class OwnerLock {
public:
    virtual ~OwnerLock() = default;
};

class ProfileFiles {
public:
    virtual ~ProfileFiles() = default;

    // Takes the owner lock of `folder` (its velmora.lock), making the file
    // where it is missing when `create`. Nothing when another holds it, or
    // the file cannot be had.
    virtual std::unique_ptr<OwnerLock> lock(const std::string& folder, bool create) = 0;

    // Where this system keeps a browser profile between runs, for this
    // user; empty when it knows no place.
    virtual std::string keptFolder() = 0;
    // The system's temporary folder for this user; empty when there is none.
    virtual std::string temporaryFolder() = 0;
    // `parent` + separator + `name`, in the system's spelling.
    virtual std::string join(const std::string& parent, const std::string& name) = 0;
    // Makes a new folder `parent`/`prefix`<something unique> that only this
    // user may use; its path, or nothing with the reason in `problem`.
    virtual std::optional<std::string> makeUniqueFolder(const std::string& parent,
                                                        const std::string& prefix,
                                                        std::string& problem) = 0;
    // Makes `path`, and the folders on the way, where missing, for this user
    // only. Nothing when it is a folder of this user's that this user may
    // write into (not a link); else why it is not.
    virtual std::optional<std::string> useOwnFolder(const std::string& path) = 0;
    // The folders in `parent` whose names start with `prefix`, of this user
    // and not links.
    virtual std::vector<std::string> ownFolders(const std::string& parent,
                                                const std::string& prefix) = 0;
    // The names of the entries in `folder`.
    virtual std::vector<std::string> entryNames(const std::string& folder) = 0;
    // Removes the entry at `path`: a folder with all it holds, a link
    // itself, never what it leads to. True once it is gone.
    virtual bool removeEntry(const std::string& path) = 0;
    // Removes `folder` once it is empty; true once it is gone.
    virtual bool removeEmptyFolder(const std::string& folder) = 0;
    virtual bool exists(const std::string& path) = 0;

    // Waits up to `timeout` until no live browser holds `folder` as its
    // profile, by the lock the browser keeps there, and then removes what a
    // browser that is gone left of that lock. False when one still holds it.
    virtual bool browserLetGo(const std::string& folder, std::chrono::milliseconds timeout) = 0;
};

}  // namespace velmora::cdp
