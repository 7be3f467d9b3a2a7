#include "favorites/favorites_collector.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <string_view>

#include "favorites/shortcut_reader.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/shell.h"

namespace velmora {

namespace {

constexpr std::string_view kSelectionSuffix = "URL";
constexpr std::string_view kExtension = ".url";

// `text` ends in `suffix`, ASCII letters compared without regard to case.
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [&](char s, char t) { return upper(s) == upper(t); });
}

// The last three characters of the path, upper-cased, are "URL"; no dot is
// looked for, so "notes.curl" and "myurl" are shortcuts too.
bool isSelected(const std::string& path) {
    return endsWithIgnoringCase(path, kSelectionSuffix);
}

// The shortcut's file name without the folders and without a final ".url"
// in any case, as people name the page. Both separators count, since the
// Windows build lists paths with backslashes.
std::string shortcutName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > kExtension.size() && endsWithIgnoringCase(name, kExtension)) {
        name.erase(name.size() - kExtension.size());
    }
    return name;
}

}  // namespace

// What one scan carries down the tree.
struct FavoritesCollector::Walk {
    FavoritesList found;
    std::set<FolderIdentity> walked;
};

FavoritesCollector::FavoritesCollector(FavoritesFolder& folder, FileSystem& files,
                                       std::ostream& warnings)
    : folder_(folder), files_(files), warnings_(warnings) {}

FavoritesLocation FavoritesCollector::locateFolder() {
    try {
        return {folder_.favoritesPath(), {}};
    } catch (const Failure& failure) {
        return {{}, "Error: " + std::to_string(failure.code()) + ". " + failure.what()};
    }
}

FavoritesScan FavoritesCollector::collect(const std::string& path) {
    FavoritesScan scan;
    if (path.empty()) {
        scan.error = "Cannot open the Favorites folder: its location is unknown.";
        return scan;
    }
    const FolderListing top = files_.listFolder(path);
    if (!top.opened) {
        scan.error = "Cannot open the Favorites folder \"" + path + "\": " + top.whyNot + ".";
        return scan;
    }

    Walk walk;
    walk.walked.insert(top.identity);
    appendSelectedFiles(top, walk);
    walkSubfolders(top, walk);
    scan.found = true;
    scan.list = std::move(walk.found);
    return scan;
}

void FavoritesCollector::walkSubfolders(const FolderListing& folder, Walk& walk) {
    for (const FolderEntry& entry : folder.subfolders) {
        const FolderListing subfolder = files_.listSubfolder(entry);
        if (!subfolder.opened) {
            // One folder nobody may read, or one moved away mid-walk, must
            // not cost the wall all the others.
            reportSkipped(entry, subfolder.whyNot);
            continue;
        }
        // A link back up the tree, or a second way into the same folder,
        // would walk it again, without end in the first case.
        if (!walk.walked.insert(subfolder.identity).second) {
            continue;
        }
        appendSelectedFiles(subfolder, walk);
        walkSubfolders(subfolder, walk);
    }
}

void FavoritesCollector::appendSelectedFiles(const FolderListing& folder, Walk& walk) {
    for (const FileEntry& file : folder.files) {
        if (!isSelected(file.path)) {
            continue;
        }
        if (std::optional<std::string> address = readShortcutAddress(files_, file)) {
            walk.found.append(std::move(*address), shortcutName(file.path));
        }
    }
}

void FavoritesCollector::reportSkipped(const FolderEntry& folder, const std::string& whyNot) {
    warnings_ << "Velmora: the folder \"" << folder.path
              << "\" in the Favorites cannot be listed and is left out: " << whyNot << ".\n"
              << std::flush;
}

}  // namespace velmora
