#include "platform/posix/home_favorites_folder.h"

#include <cstdlib>

namespace velmora::posix {

std::string HomeFavoritesFolder::favoritesPath() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        return {};
    }
    // Trailing separators go, so that HOME=/ gives /Favorites, not //Favorites.
    std::string path = home;
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path + "/Favorites";
}

}  // namespace velmora::posix
