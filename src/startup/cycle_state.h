#pragma once

#include <cstdint>

namespace velmora {

// The two numbers of the command line, as the page cycle starts from them.
struct CycleState {
    // Seconds per page; 0 or less until the load sequence defaults it.
    std::int16_t cycleSeconds = 0;
    // 1-based position of the favorite shown last; the next switch shows the
    // one after it. 0 or less before the scan means "start at random".
    // Wider than the command-line field so that lists of more than 32767
    // favorites keep cycling through every entry.
    std::int32_t currentFavorite = 0;
};

}  // namespace velmora
