#pragma once

// The switches of every browser started here, on every system: a
// quiet browser for a wall nobody tends, on a machine that may have no
// Internet. The launcher adds its system's own (how the DevTools line is
// carried, the profile folder) before these.

#include <string>
#include <vector>

namespace velmora::cdp {

std::vector<std::string> browserSwitches();

}  // namespace velmora::cdp
