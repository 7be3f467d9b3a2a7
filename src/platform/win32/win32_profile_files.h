#pragma once

// Win32 backend of the profile policy's seam (cdp::ProfileFiles).
// Implements:
//   [x] the owner lock: velmora.lock held open with no sharing; the system
//       closes it when this Velmora ends, however it ends
//   [x] the kept place: Velmora\Browser profile in the user's local
//       application data (%LOCALAPPDATA%), which stays on this machine
//   [x] temporary folders in %TEMP%, which is the user's own
//   [x] the browser's own lock: its lockfile, held open while it runs and
//       removed with its last handle; one that cannot be removed is held
//   [ ] tell a folder's owner: %TEMP% and %LOCALAPPDATA% are the user's own
//   [ ] see a host browser's lock under Wine: Wine neither lists nor
//       removes the dangling links of its host

#include "platform/cdp/profile_files.h"

namespace velmora::win32 {

class Win32ProfileFiles : public cdp::ProfileFiles {
public:
    std::unique_ptr<cdp::OwnerLock> lock(const std::string& folder, bool create) override;
    std::string keptFolder() override;
    std::string temporaryFolder() override;
    std::string join(const std::string& parent, const std::string& name) override;
    std::optional<std::string> makeUniqueFolder(const std::string& parent,
                                                const std::string& prefix,
                                                std::string& problem) override;
    std::optional<std::string> useOwnFolder(const std::string& path) override;
    std::vector<std::string> ownFolders(const std::string& parent,
                                        const std::string& prefix) override;
    std::vector<std::string> entryNames(const std::string& folder) override;
    bool removeEntry(const std::string& path) override;
    bool removeEmptyFolder(const std::string& folder) override;
    bool exists(const std::string& path) override;
    bool browserLetGo(const std::string& folder, std::chrono::milliseconds timeout) override;
};

}  // namespace velmora::win32
