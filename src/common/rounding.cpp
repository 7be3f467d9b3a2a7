#include "common/rounding.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

template <typename Int>
std::optional<Int> roundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // nearbyint rounds in the current mode, which is round-half-to-even
    // unless someone changed it; rint-family calls never raise on halves.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<std::int16_t> roundToInt16(double value) {
    return roundHalfEven<std::int16_t>(value);
}

std::optional<std::int32_t> roundToInt32(double value) {
    return roundHalfEven<std::int32_t>(value);
}

}  // namespace velmora
