#pragma once

// The program's own metadata, in one place: the About dialog shows it and
// the dialogs caption their message boxes with the title. The version is
// the build's (about/version.h).

#include "about/version.h"

namespace velmora::app_info {

inline constexpr const char* kTitle = "Velmora";

inline constexpr const char* kComments =
    "Shows your Internet Favorites in turn in one browser window. Command line: "
    "characters 1-4 are the seconds per page (120 if absent), characters 5-8 "
    "the favorite to start after (random if absent).";
inline constexpr const char* kLegalCopyright = "Copyright (c) 2026";
inline constexpr const char* kCompanyName = "Velmora Project";

}  // namespace velmora::app_info
