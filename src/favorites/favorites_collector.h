#pragma once

#include <cstdint>
#include <string>

namespace velmora {

class FavoritesList;
class FileSystem;
class MonitorWindow;
class RandomSource;
class SpecialFolders;
class Dialogs;
struct CycleState;
struct FolderListing;

// Builds the favorites list from the user's Favorites folder tree.
class FavoritesCollector {
public:
    FavoritesCollector(SpecialFolders& folders, FileSystem& files, Dialogs& dialogs,
                       RandomSource& random);

    // The Favorites folder's path, or empty when it cannot be found.
    std::string getShellFavoritesLocation(std::uint32_t ownerWindow);

    // Replaces `list` once the folder is open, walks the tree, sets the
    // window's caption to the count and picks a random start when
    // `state.currentFavorite` is 0 or less. Returns false, after a message
    // box that names the folder and why, when the folder cannot be opened;
    // `list` is then left alone and the caller ends the program.
    // A subfolder that cannot be opened is handled the same way. A folder
    // reached a second time (through a link) is not walked again. Selected
    // files that cannot be opened as regular files are left out.
    bool getFavoritePages(MonitorWindow& window, CycleState& state, FavoritesList& list);

private:
    struct Walk;

    // Appends the selected files of every folder below `folder`, in walk
    // order. False, after the message box, when one cannot be opened.
    bool getFavoritesFromSubFolder(const FolderListing& folder, Walk& walk);
    void appendSelectedFiles(const FolderListing& folder, Walk& walk);

    SpecialFolders& folders_;
    FileSystem& files_;
    Dialogs& dialogs_;
    RandomSource& random_;
};

}  // namespace velmora
