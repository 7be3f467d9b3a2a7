#include "favorites/favorites_collector.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "platform/failure.h"
#include "favorites/favorites_list.h"
#include "favorites/shortcut_reader.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/window_toolkit.h"
#include "startup/cycle_state.h"
#include "platform/random_source.h"

namespace velmora {

namespace {

constexpr std::string_view kSelectionSuffix = "URL";
constexpr std::string_view kCaptionSuffix = " Favorites";
constexpr std::string_view kLocatorTitle = "GetShellFavoritesLocation";

// The last three characters of the path, upper-cased, are "URL"; no dot is
// looked for, so "notes.curl" and "myurl" are shortcuts too.
bool isSelected(const std::string& path) {
    if (path.size() < kSelectionSuffix.size()) {
        return false;
    }
    std::string tail = path.substr(path.size() - kSelectionSuffix.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return tail == kSelectionSuffix;
}

// Frees an item-identifier list when the lookup leaves its scope, on the
// failure paths too.
class ListFreer {
public:
    ListFreer(SpecialFolders& folders, ItemIdList list) : folders_(folders), list_(list) {}
    ~ListFreer() { folders_.freeList(list_); }
    ListFreer(const ListFreer&) = delete;
    ListFreer& operator=(const ListFreer&) = delete;

private:
    SpecialFolders& folders_;
    ItemIdList list_;
};

// Scales r in [0, 1) to a position from 1 to count; 1 for an empty list.
std::int32_t randomPosition(double r, std::int32_t count) {
    const auto drawn = static_cast<std::int32_t>(std::floor(r * count)) + 1;
    // A product that rounds up to the count itself would point past the end.
    return std::clamp(drawn, 1, std::max(count, 1));
}

}  // namespace

// What one scan carries down the tree.
struct FavoritesCollector::Walk {
    FavoritesList found;
    std::set<FolderIdentity> walked;
};

FavoritesCollector::FavoritesCollector(SpecialFolders& folders, FileSystem& files, Toolkit& toolkit,
                                       RandomSource& random)
    : folders_(folders), files_(files), toolkit_(toolkit), random_(random) {}

std::string FavoritesCollector::getShellFavoritesLocation(std::uint32_t ownerWindow) {
    try {
        ItemIdList list = 0;
        if (folders_.locate(ownerWindow, kFavoritesFolderId, list) != 0) {
            return {};
        }
        std::string buffer(kMaxPath, ' ');
        {
            const ListFreer freer(folders_, list);
            folders_.pathFromList(list, buffer);
        }
        const std::size_t end = buffer.find('\0');
        if (end == std::string::npos) {
            throw Failure(kInvalidProcedureCall, "Invalid procedure call or argument");
        }
        return buffer.substr(0, end);
    } catch (const Failure& failure) {
        toolkit_.messageBox("Error: " + std::to_string(failure.number()) + ". " + failure.what(),
                            std::string(kLocatorTitle));
        return {};
    }
}

bool FavoritesCollector::getFavoritePages(MonitorWindow& window, CycleState& state,
                                          FavoritesList& list) {
    const std::string path = getShellFavoritesLocation(window.handle());
    if (path.empty()) {
        toolkit_.messageBox("Cannot open the Favorites folder: its location is unknown.");
        return false;
    }
    const FolderListing top = files_.listFolder(path);
    if (!top.opened) {
        toolkit_.messageBox("Cannot open the Favorites folder \"" + path + "\": " + top.whyNot +
                            ".");
        return false;
    }

    Walk walk;
    walk.walked.insert(top.identity);
    appendSelectedFiles(top, walk);
    if (!getFavoritesFromSubFolder(top, walk)) {
        return false;
    }
    list = std::move(walk.found);

    window.setCaption(std::to_string(list.count()) + std::string(kCaptionSuffix));
    if (state.currentFavorite <= 0) {
        state.currentFavorite = randomPosition(random_.next(), list.count());
    }
    return true;
}

bool FavoritesCollector::getFavoritesFromSubFolder(const FolderListing& folder, Walk& walk) {
    for (const std::string& path : folder.subfolders) {
        const FolderListing subfolder = files_.listFolder(path);
        if (!subfolder.opened) {
            toolkit_.messageBox("Cannot open the folder \"" + path +
                                "\" in the Favorites: " + subfolder.whyNot + ".");
            return false;
        }
        // A link back up the tree, or a second way into the same folder,
        // would walk it again, without end in the first case.
        if (!walk.walked.insert(subfolder.identity).second) {
            continue;
        }
        appendSelectedFiles(subfolder, walk);
        if (!getFavoritesFromSubFolder(subfolder, walk)) {
            return false;
        }
    }
    return true;
}

void FavoritesCollector::appendSelectedFiles(const FolderListing& folder, Walk& walk) {
    for (const FileEntry& file : folder.files) {
        if (!isSelected(file.path)) {
            continue;
        }
        if (std::optional<std::string> address = getURL(files_, file)) {
            walk.found.append(std::move(*address));
        }
    }
}

}  // namespace velmora
