/*
 * Looks at a path once with lstat and returns the first problem found, testing existence, kind,
 * owner and mode in that order.
 */
#include "platform/linux_support/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::linux_support {

std::optional<std::string> privateFolderProblem(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return std::string(std::strerror(errno));
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::string("not a folder");
    }
    if (status.st_uid != ::getuid()) {
        return std::string("it belongs to another user");
    }
    // Any group or other bit fails: 0750 leaves 0050 here, 0700 leaves nothing.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return std::string("other users may use it (its mode is not 0700)");
    }
    return std::nullopt;
}

}  // namespace velmora::linux_support
