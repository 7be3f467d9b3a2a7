#pragma once

// Linux backend helper: the private profile folder of a browser started
// here, in the temporary folder.
// Implements:
//   [x] a new folder readable by its owner only (mode 0700), named
//       velmora-profile-XXXXXX
//   [x] a lock in it (flock on velmora.lock) that says a live Velmora owns
//       it, and goes when that Velmora does, however it ends
//   [x] the removal of folders of this user whose lock is free: a run that
//       crashed or was killed left them behind
//   [x] its own removal with the lock last, so that a folder a helper
//       still writes into is never left without its lock
//   [ ] touch a folder of another user, a link, or one without the lock
//       (it may be one that another Velmora has only just made)

#include <QString>
#include <memory>

namespace velmora::chromium {

class ProfileFolder {
public:
    // Makes the folder and takes its lock. Throws Failure when it cannot.
    static std::unique_ptr<ProfileFolder> make();
    // Removes the folders of ours in the temporary folder that no live
    // Velmora owns.
    static void removeAbandoned();

    ~ProfileFolder();
    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;

    const QString& path() const { return path_; }
    // Removes all of the folder but the owner lock; true when nothing else
    // is left.
    bool empty();
    // Removes the folder, its owner lock last; true once it is gone.
    bool remove();

private:
    ProfileFolder(const QString& path, int ownerLock);

    QString path_;
    // Held open and locked while the folder is ours.
    int ownerLock_;
};

}  // namespace velmora::chromium
