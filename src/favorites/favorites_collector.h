#pragma once

#include <iosfwd>
#include <string>

#include "favorites/favorites_list.h"

namespace velmora {

class FileSystem;
class FavoritesFolder;
struct FolderEntry;
struct FolderListing;

// The title of the box that reports a failed lookup of the folder.
inline constexpr const char* kLocatorTitle = "GetShellFavoritesLocation";

// Where the Favorites folder is, as the shell says.
struct FavoritesLocation {
    // Its full path; empty when it cannot be found.
    std::string path;
    // When the lookup itself failed: the report for a box titled
    // kLocatorTitle, "Error: ", the number, ". " and the description.
    // Empty when the shell simply knows no such folder.
    std::string error;
};

// What a scan found.
struct FavoritesScan {
    // False when the top folder could not be opened: there is no list, and
    // `error` says why, for a message box.
    bool found = false;
    FavoritesList list;
    std::string error;
};

// Builds the favorites list from the user's Favorites folder tree. Shows
// nothing itself: its caller shows the boxes and the caption.
class FavoritesCollector {
public:
    // A subfolder that cannot be listed is reported on `warnings`, one line.
    FavoritesCollector(FavoritesFolder& folder, FileSystem& files, std::ostream& warnings);

    // Asks the system where the folder is; a failed lookup comes back as
    // its report.
    FavoritesLocation locateFolder();

    // Walks the tree at `path`: the top folder's shortcut files, then each
    // subfolder's with the whole tree below it before the next. A subfolder
    // that cannot be listed (refused, gone or renamed since its parent was
    // listed) is left out with one line on the warnings and the walk goes
    // on; a folder reached a second time (through a link) is not walked
    // again; selected files that cannot be opened as regular files are left
    // out. Only a top folder that cannot be opened gives no list.
    FavoritesScan collect(const std::string& path);

private:
    struct Walk;

    // Appends the selected files of every folder below `folder`, in walk order.
    void walkSubfolders(const FolderListing& folder, Walk& walk);
    void appendSelectedFiles(const FolderListing& folder, Walk& walk);
    void reportSkipped(const FolderEntry& folder, const std::string& whyNot);

    FavoritesFolder& folder_;
    FileSystem& files_;
    std::ostream& warnings_;
};

}  // namespace velmora
