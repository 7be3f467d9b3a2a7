#pragma once

#include <cstdint>

namespace velmora {

// Flags that cross module boundaries are 16-bit values where true is -1,
// as the desktop runtime the program was first written for defines them.
using Boolean16 = std::int16_t;

inline constexpr Boolean16 kTrue = -1;
inline constexpr Boolean16 kFalse = 0;

constexpr Boolean16 toBoolean16(bool value) { return value ? kTrue : kFalse; }

}  // namespace velmora
