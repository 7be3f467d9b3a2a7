#pragma once

// Win32 backend helper: the private profile folder of a browser started
// here, in the user's own temporary folder.
// Implements:
//   [x] a new folder, velmora-profile-<random number>, in %TEMP%, which is
//       the user's own
//   [x] a lock in it: velmora.lock, held open with no sharing by the
//       Velmora that owns the folder; the system closes it when that
//       Velmora ends, however it ends
//   [x] the removal of folders whose lock is free: a run that crashed or
//       was killed left them behind
//   [x] its own removal with the lock last, so that a folder a helper
//       still holds is never left without its lock (but Wine neither lists
//       nor removes a dangling link of its host, so a folder holding one
//       may lose its lock and stay)
//   [ ] touch a link, or a folder without the lock (it may be one that
//       another Velmora has only just made)

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace velmora::win32 {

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

    const std::string& path() const { return path_; }
    // Removes all of the folder but the owner lock; true when nothing else
    // is left.
    bool empty();
    // Whether anything but the owner lock is in the folder; removes nothing.
    bool holdsFiles() const;
    // Removes the folder, its owner lock last; true once it is gone.
    bool remove();

private:
    ProfileFolder(std::string path, HANDLE ownerLock);
    // Calls `visit` for each entry but the owner lock, until it answers false.
    void forOwnEntries(const std::function<bool(const WIN32_FIND_DATAA&)>& visit) const;

    std::string path_;
    HANDLE ownerLock_;
};

}  // namespace velmora::win32
