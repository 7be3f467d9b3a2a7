#pragma once

// The profile folder of a browser started here, on every system, over the
// system's owner lock and file calls (ProfileFiles).
// Implements:
//   [x] a temporary folder, velmora-profile-<unique>, in the system's
//       temporary folder, locked, removed with its lock last once its
//       browser has gone
//   [x] a kept folder, made where missing and marked as kept (velmora.kept),
//       locked while its browser runs, never removed or emptied
//   [x] before a browser starts on a kept folder: a lock that a browser now
//       gone left behind removed, and its record of an unclean exit made a
//       clean one, so that no "restore pages" bubble or "profile in use"
//       error comes up; only once no live browser holds the folder
//   [x] the sweep of temporary folders whose lock is free (a run that
//       crashed or was killed left them); a kept folder is never touched
//   [ ] touch a folder of another user, a link, or one without the lock
//       (it may be one that another Velmora has only just made)

#include <chrono>
#include <memory>
#include <string>

#include "platform/cdp/profile_files.h"

namespace velmora::cdp {

// A browser on a kept profile is given this long to close on its own, so
// that it writes out its cookies and site data.
inline constexpr std::chrono::milliseconds kKeptCloseGrace = std::chrono::seconds(10);
// A browser a killed run left on a kept profile ends once its DevTools line
// has gone; it is given this long before the profile counts as held.
inline constexpr std::chrono::milliseconds kLeftBrowserGrace = std::chrono::seconds(10);

class ProfileFolder {
public:
    // A new temporary folder, locked. Throws Failure when it cannot be made.
    static std::unique_ptr<ProfileFolder> makeTemporary(std::shared_ptr<ProfileFiles> files);
    // The kept folder at `path`, made where missing, locked and made ready
    // for a browser. Nothing, with the reason in `problem`, when it cannot
    // be used or another live run or browser holds it.
    static std::unique_ptr<ProfileFolder> openKept(std::shared_ptr<ProfileFiles> files,
                                                   const std::string& path, std::string& problem);
    // Removes the temporary folders that no live Velmora owns; never a kept
    // one, nor the folder at `spared`.
    static void removeAbandoned(ProfileFiles& files, const std::string& spared);

    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;
    // Lets go of the lock; removes nothing.
    ~ProfileFolder() = default;

    const std::string& path() const { return path_; }
    bool kept() const { return kept_; }
    // How long the browser on this folder is given to close on its own,
    // when it is asked to with `grace`.
    std::chrono::milliseconds closeGrace(std::chrono::milliseconds grace) const;
    // A temporary folder: removes all but the owner lock; true when nothing
    // else is left. A kept one is left as it is.
    bool empty();
    // Whether anything but the owner lock is in the folder.
    bool holdsFiles();
    // A temporary folder: removes it, its owner lock last; true once it is
    // gone. A kept one stays; true.
    bool remove();

private:
    ProfileFolder(std::shared_ptr<ProfileFiles> files, std::string path,
                  std::unique_ptr<OwnerLock> lock, bool kept);

    std::shared_ptr<ProfileFiles> files_;
    std::string path_;
    std::unique_ptr<OwnerLock> lock_;
    bool kept_;
};

}  // namespace velmora::cdp
