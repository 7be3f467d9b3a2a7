#pragma once

#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace velmora {

// Case-insensitive name order, as an NTFS volume keeps a folder's entries:
// names are compared after their ASCII letters are upper-cased (so "_" sorts
// after "Z", as there), and names equal but for case in their raw bytes.
// Other bytes compare as they are.
bool nameOrderLess(std::string_view left, std::string_view right);

// Sort the entries of one folder by name. Their paths all begin with the
// folder's path and separator, `folderPrefixLength` characters.
void sortByName(std::vector<FileEntry>& files, std::size_t folderPrefixLength);
void sortByName(std::vector<FolderEntry>& folders, std::size_t folderPrefixLength);

}  // namespace velmora
