#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Case-insensitive name order, as an NTFS volume keeps a folder's entries:
// names are compared after their ASCII letters are upper-cased (so "_" sorts
// after "Z", as there), and names equal but for case in their raw bytes.
// Other bytes compare as they are.
bool nameOrderLess(std::string_view left, std::string_view right);

// Sorts full paths of one folder's entries by name.
void sortByName(std::vector<std::string>& paths);

}  // namespace velmora
