#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "startup/cycle_state.h"

namespace velmora {

// The argument string: the program's arguments joined with one blank each.
std::string argumentString(const std::vector<std::string>& arguments);

// Reads the two fixed-position fields of the argument string: characters 1
// to 4 are the seconds per page, 5 to 8 the favorite to start after. A field
// whose number does not fit is taken as absent, with one line on `warnings`.
CycleState readCommandLine(const std::string& arguments, std::ostream& warnings);

}  // namespace velmora
