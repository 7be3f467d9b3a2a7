#pragma once

#include <cstdint>
#include <optional>

namespace velmora {

// Conversions of a double to an integer: to the nearest integer, an exact
// half to the even neighbour. Empty when the result does not fit the type
// (or the number is not finite).
std::optional<std::int16_t> roundToInt16(double value);
std::optional<std::int32_t> roundToInt32(double value);

}  // namespace velmora
