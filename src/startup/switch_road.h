#pragma once

#include <iosfwd>

namespace velmora {

// How a switch brings the next favorite on screen.
enum class SwitchRoad {
    // Loaded out of sight shortly before its switch and shown whole at it.
    Preloaded,
    // The page shown is sent to the next address at the switch.
    Navigate,
};

// The road that VELMORA_SWITCH's `value` names: "navigate", or "preload"
// (also when unset or empty). Any other value is reported on `warnings`
// and taken for "preload".
SwitchRoad switchRoadFrom(const char* value, std::ostream& warnings);

}  // namespace velmora
