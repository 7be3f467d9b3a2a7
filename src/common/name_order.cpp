#include "common/name_order.h"

#include <algorithm>

namespace velmora {

namespace {

unsigned char upperAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

}  // namespace

bool nameOrderLess(std::string_view left, std::string_view right) {
    const auto folded = std::lexicographical_compare_three_way(
        left.begin(), left.end(), right.begin(), right.end(),
        [](char a, char b) { return upperAscii(a) <=> upperAscii(b); });
    return folded != 0 ? folded < 0 : left < right;
}

void sortByName(std::vector<std::string>& paths) {
    // Entries of one folder share everything before their names, so the
    // whole paths sort as the names do.
    std::sort(paths.begin(), paths.end(), nameOrderLess);
}

}  // namespace velmora
