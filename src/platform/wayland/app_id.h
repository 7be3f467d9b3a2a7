#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace velmora::wayland {

// Whether two app ids name the same program: compositors and browsers
// spell them in either case ("chromium", "Chromium").
inline bool sameAppId(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char l, char r) {
               return std::tolower(static_cast<unsigned char>(l)) ==
                      std::tolower(static_cast<unsigned char>(r));
           });
}

}  // namespace velmora::wayland
