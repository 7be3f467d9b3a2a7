#pragma once

// Linux backend of FavoritesFolder: the Favorites folder is $HOME/Favorites.
// Implements:
//   [x] the path, with the trailing separators of HOME dropped
//   [x] no folder (the empty path) for a HOME that is unset, empty or not
//       absolute
//   [ ] create the folder, or fail

#include "platform/shell.h"

namespace velmora::posix {

class HomeFavoritesFolder : public FavoritesFolder {
public:
    std::string favoritesPath() override;
};

}  // namespace velmora::posix
