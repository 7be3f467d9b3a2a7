#include "support/fake_shell_folders.h"

#include <algorithm>

namespace velmora::fake {

int FakeSpecialFolders::locate(std::uint32_t ownerWindow, int folderId, ItemIdList& list) {
    log_.add("locate " + std::to_string(ownerWindow) + " " + std::to_string(folderId));
    if (locateStatus == 0) {
        list = kList;
    }
    return locateStatus;
}

void FakeSpecialFolders::pathFromList(ItemIdList list, std::string& buffer) {
    log_.add("pathFromList " + std::to_string(list));
    if (pathFailure) {
        throw *pathFailure;
    }
    // Like the shell: the path and a NUL when both fit, else the path cut
    // to the buffer and no NUL.
    const std::size_t copied = std::min(path.size(), buffer.size());
    buffer.replace(0, copied, path, 0, copied);
    if (path.size() < buffer.size()) {
        buffer[path.size()] = '\0';
    }
}

void FakeSpecialFolders::freeList(ItemIdList list) {
    log_.add("freeList " + std::to_string(list));
}

}  // namespace velmora::fake
