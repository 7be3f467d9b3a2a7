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
//   [ ] touch a link, or a folder without the lock (it may be one that
//       another Velmora has only just made)

#include <windows.h>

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
    // Lets go of the lock, as the browser has gone, and removes what it
    // can of the folder; true once it is gone.
    bool remove();

private:
    ProfileFolder(std::string path, HANDLE ownerLock);

    std::string path_;
    HANDLE ownerLock_;
};

}  // namespace velmora::win32
