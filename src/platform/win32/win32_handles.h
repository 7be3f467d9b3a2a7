#pragma once

// The seams carry window and icon handles as 32-bit numbers. Windows keeps
// those handles meaningful in their low 32 bits, sign-extended on 64-bit
// Windows, so they pass through the seams unchanged on both widths.

#include <windows.h>

#include <cstdint>

namespace velmora::win32 {

template <typename Handle>
Handle fromSeam(std::uint32_t value) {
    return reinterpret_cast<Handle>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
}

template <typename Handle>
std::uint32_t toSeam(Handle handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace velmora::win32
