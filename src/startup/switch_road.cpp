/*
 * Matches the whole word with its case: "Navigate" draws the warning and is preloaded.
 */
#include "startup/switch_road.h"

#include <ostream>
#include <string_view>

namespace velmora {

SwitchRoad switchRoadFrom(const char* value, std::ostream& warnings) {
    // A string_view must not be built from a null pointer, so null becomes empty.
    const std::string_view road = value == nullptr ? std::string_view() : value;
    if (road == "navigate") {
        return SwitchRoad::Navigate;
    }
    if (!road.empty() && road != "preload") {
        warnings << "velmora: VELMORA_SWITCH is \"preload\" or \"navigate\"; the next page is "
                    "preloaded\n";
    }
    return SwitchRoad::Preloaded;
}

}  // namespace velmora
