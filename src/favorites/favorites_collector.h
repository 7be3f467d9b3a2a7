#pragma once

#include <cstdint>
#include <string>

namespace velmora {

class FavoritesList;
class FileSystem;
class MonitorWindow;
class RandomSource;
class SpecialFolders;
class Toolkit;
struct CycleState;

// Builds the favorites list from the user's Favorites folder tree.
class FavoritesCollector {
public:
    FavoritesCollector(SpecialFolders& folders, FileSystem& files, Toolkit& toolkit,
                       RandomSource& random);

    // The Favorites folder's path, or empty when it cannot be found.
    std::string getShellFavoritesLocation(std::uint32_t ownerWindow);

    // Replaces `list` once the folder is open, walks the tree, sets the
    // window's caption to the count and picks a random start when
    // `state.currentFavorite` is 0 or less. Returns false, after a message
    // box that names the folder and why, when the folder cannot be opened;
    // `list` is then left alone and the caller ends the program.
    bool getFavoritePages(MonitorWindow& window, CycleState& state, FavoritesList& list);
};

}  // namespace velmora
