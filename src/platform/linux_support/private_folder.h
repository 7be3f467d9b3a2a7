#pragma once

#include <optional>
#include <string>

namespace velmora::linux_support {

// Why `path` is no folder for this user's private files: missing, not a
// folder (a link to one does not count), someone else's, or open to group
// or others. Nothing when it is a folder of this user's with mode 0700 or
// narrower.
std::optional<std::string> privateFolderProblem(const std::string& path);

}  // namespace velmora::linux_support
