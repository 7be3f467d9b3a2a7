/*
 * Sorts a folder's entries through one comparison, nameOrderLess(), applied to what follows the
 * folder prefix in each path. Both sortByName() overloads share one template, and the pathOf()
 * overloads let it read either entry type.
 */
#include "platform/support/name_order.h"

#include <algorithm>

namespace velmora {

namespace {

unsigned char upperAscii(char c) {
    // Unsigned, so bytes from 128 up sort after ASCII even where char is signed.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

const std::string& pathOf(const FolderEntry& folder) {
    return folder.path;
}
const std::string& pathOf(const FileEntry& file) {
    return file.path;
}

template <typename Entry>
void sortEntries(std::vector<Entry>& entries, std::size_t folderPrefixLength) {
    std::sort(entries.begin(), entries.end(), [&](const Entry& left, const Entry& right) {
        // substr() throws when the prefix is longer than the path.
        return nameOrderLess(std::string_view(pathOf(left)).substr(folderPrefixLength),
                             std::string_view(pathOf(right)).substr(folderPrefixLength));
    });
}

}  // namespace

bool nameOrderLess(std::string_view left, std::string_view right) {
    const auto folded = std::lexicographical_compare_three_way(
        left.begin(), left.end(), right.begin(), right.end(),
        [](char a, char b) { return upperAscii(a) <=> upperAscii(b); });
    // "a.url" and "A.url" fold alike, so raw bytes decide: 'A' (65) precedes 'a' (97).
    return folded != 0 ? folded < 0 : left < right;
}

void sortByName(std::vector<FolderEntry>& folders, std::size_t folderPrefixLength) {
    sortEntries(folders, folderPrefixLength);
}

void sortByName(std::vector<FileEntry>& files, std::size_t folderPrefixLength) {
    sortEntries(files, folderPrefixLength);
}

}  // namespace velmora
