#include "platform/posix/home_favorites_folder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/failure.h"

namespace velmora::posix {

namespace {
constexpr int kFailed = 1;
}

int HomeFavoritesFolder::locate(std::uint32_t, int folderId, ItemIdList& list) {
    const char* home = std::getenv("HOME");
    if (folderId != kFavoritesFolderId || home == nullptr || home[0] != '/') {
        return kFailed;
    }
    // Trailing separators go, so that HOME=/ gives /Favorites, not //Favorites.
    std::string path = home;
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    list = nextList_++;
    lists_[list] = path + "/Favorites";
    return 0;
}

void HomeFavoritesFolder::pathFromList(ItemIdList list, std::string& buffer) {
    const auto found = lists_.find(list);
    if (found == lists_.end()) {
        throw Failure(kInvalidProcedureCall, "Invalid procedure call or argument");
    }
    const std::string& path = found->second;
    buffer.replace(0, std::min(path.size(), buffer.size()), path, 0, buffer.size());
    if (path.size() < buffer.size()) {
        buffer[path.size()] = '\0';
    }
}

void HomeFavoritesFolder::freeList(ItemIdList list) {
    lists_.erase(list);
}

}  // namespace velmora::posix
