#include "platform/cdp/profile_folder.h"

#include <algorithm>
#include <fstream>

#include "platform/browser_automation.h"
#include "platform/cdp/browser_exit_record.h"
#include "platform/failure.h"

namespace velmora::cdp {

namespace {

constexpr const char* kTemporaryPrefix = "velmora-profile-";
// In a kept folder: the sweep of temporary folders passes it by.
constexpr const char* kKeptMarkName = "velmora.kept";

bool writeMark(const std::string& path) {
    std::ofstream mark(path);
    mark << "A browser profile that Velmora keeps between runs.\n";
    return static_cast<bool>(mark.flush());
}

Failure cannotStart(const std::string& why) {
    return Failure(kCannotCreateObject, "Cannot start the browser: " + why);
}

}  // namespace

std::unique_ptr<ProfileFolder> ProfileFolder::makeTemporary(std::shared_ptr<ProfileFiles> files) {
    const std::string temporary = files->temporaryFolder();
    if (temporary.empty()) {
        throw cannotStart("no temporary folder");
    }
    std::string problem;
    const auto path = files->makeUniqueFolder(temporary, kTemporaryPrefix, problem);
    if (!path) {
        throw cannotStart("no profile folder: " + problem);
    }
    // The lock goes when this process does, however it ends: a folder whose
    // lock is free has lost its owner.
    auto lock = files->lock(*path, true);
    if (!lock) {
        files->removeEmptyFolder(*path);
        throw cannotStart("cannot lock the profile folder");
    }
    return std::unique_ptr<ProfileFolder>(
        new ProfileFolder(std::move(files), *path, std::move(lock), false));
}

std::unique_ptr<ProfileFolder> ProfileFolder::openKept(std::shared_ptr<ProfileFiles> files,
                                                       const std::string& path,
                                                       std::string& problem) {
    if (const auto unusable = files->useOwnFolder(path)) {
        problem = *unusable;
        return nullptr;
    }
    auto lock = files->lock(path, true);
    if (!lock) {
        problem = "another Velmora uses it";
        return nullptr;
    }
    const std::string mark = files->join(path, kKeptMarkName);
    if (!files->exists(mark) && !writeMark(mark)) {
        problem = "cannot write into it";
        return nullptr;
    }
    // A browser that a killed run left may still write into it.
    if (!files->browserLetGo(path, kLeftBrowserGrace)) {
        problem = "a browser that still runs uses it";
        return nullptr;
    }
    recordCleanExit(*files, path);
    return std::unique_ptr<ProfileFolder>(
        new ProfileFolder(std::move(files), path, std::move(lock), true));
}

void ProfileFolder::removeAbandoned(ProfileFiles& files, const std::string& spared) {
    const std::string temporary = files.temporaryFolder();
    if (temporary.empty()) {
        return;
    }
    for (const std::string& folder : files.ownFolders(temporary, kTemporaryPrefix)) {
        if (folder == spared || files.exists(files.join(folder, kKeptMarkName)) ||
            !files.exists(files.join(folder, kOwnerLockName))) {
            continue;
        }
        // A lock that can be had has no owner any more.
        if (auto lock = files.lock(folder, false)) {
            lock.reset();
            files.removeEntry(folder);
        }
    }
}

ProfileFolder::ProfileFolder(std::shared_ptr<ProfileFiles> files, std::string path,
                             std::unique_ptr<OwnerLock> lock, bool kept)
    : files_(std::move(files)), path_(std::move(path)), lock_(std::move(lock)), kept_(kept) {}

std::chrono::milliseconds ProfileFolder::closeGrace(std::chrono::milliseconds grace) const {
    return kept_ ? std::max(grace, kKeptCloseGrace) : grace;
}

bool ProfileFolder::empty() {
    if (kept_) {
        return true;
    }
    bool empty = true;
    for (const std::string& name : files_->entryNames(path_)) {
        if (name != kOwnerLockName) {
            empty = files_->removeEntry(files_->join(path_, name)) && empty;
        }
    }
    return empty;
}

bool ProfileFolder::holdsFiles() {
    const auto names = files_->entryNames(path_);
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return name != kOwnerLockName; });
}

bool ProfileFolder::remove() {
    if (kept_) {
        return true;
    }
    // The lock goes last: a folder that cannot be emptied stays one that
    // the next start's sweep knows for abandoned.
    if (empty()) {
        lock_.reset();
        files_->removeEntry(files_->join(path_, kOwnerLockName));
        files_->removeEmptyFolder(path_);
    }
    return !files_->exists(path_);
}

}  // namespace velmora::cdp
