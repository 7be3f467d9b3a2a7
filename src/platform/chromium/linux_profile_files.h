#pragma once

// Linux backend of the profile policy's seam (cdp::ProfileFiles).
// Implements:
//   [x] the owner lock: an flock on velmora.lock, not inherited by the
//       browser, let go when this process ends, however it ends
//   [x] the kept place: $XDG_STATE_HOME/velmora/browser-profile, else
//       ~/.local/state/velmora/browser-profile; folders made with mode 0700
//   [x] temporary folders in TMPDIR (mkdtemp, mode 0700); only folders of
//       this user, no links, are listed or used
//   [x] the browser's own lock: SingletonLock, SingletonSocket and
//       SingletonCookie, links that a browser gone leaves dangling. One
//       that answers on its SingletonSocket still holds the profile; else
//       the three links are removed
//   [ ] end a browser that holds a profile

#include "platform/cdp/profile_files.h"

namespace velmora::chromium {

class LinuxProfileFiles : public cdp::ProfileFiles {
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

}  // namespace velmora::chromium
