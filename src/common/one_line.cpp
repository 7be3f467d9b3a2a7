#include "common/one_line.h"

#include <algorithm>

namespace velmora {

std::string oneLine(const std::string& text) {
    std::string shown = text;
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, '?');
    return shown;
}

}  // namespace velmora
