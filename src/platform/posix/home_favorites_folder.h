#pragma once

// Linux backend of FavoritesFolder: the Favorites folder is $HOME/Favorites.
//
// Implements: the path, with the trailing separators of HOME dropped. A HOME
// that is unset, empty or not absolute names no folder (the empty path).
// Does not: look at the owner window, create the folder, or fail.

#include "platform/shell.h"

namespace velmora::posix {

class HomeFavoritesFolder : public FavoritesFolder {
public:
    std::string favoritesPath(std::uint32_t ownerWindow) override;
};

}  // namespace velmora::posix
