#pragma once

// The registry as the System Information lookup reads it.
//
// A tree of keys below a few predefined roots; a key holds named values,
// each with a type and a run of bytes. The lookup only reads: it opens a
// key, copies one value into a buffer of its own and closes the key. The
// three calls keep the system's own shape: Win32Registry passes them
// straight through, and the tests answer them from memory. Every call
// returns a status: 0 means done, anything else means it was not.

#include <cstdint>
#include <string>

namespace velmora::win32 {

// An open key, or one of the predefined roots. Pointer-sized, so that a
// native backend can hand its own key handles through unchanged.
using KeyHandle = std::uintptr_t;

// The root of the machine-wide keys. The platform defines its predefined
// roots as 32-bit values sign-extended to the handle's width.
inline constexpr KeyHandle kHkeyLocalMachine =
    static_cast<KeyHandle>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000002)));

// The value types the program understands.
inline constexpr std::uint32_t kRegSz = 1;     // text, normally stored with a closing NUL
inline constexpr std::uint32_t kRegDword = 4;  // 32-bit number, least significant byte first

// Statuses.
inline constexpr std::int32_t kErrorSuccess = 0;
inline constexpr std::int32_t kErrorFileNotFound = 2;  // no such key or value
inline constexpr std::int32_t kErrorInvalidHandle = 6;
inline constexpr std::int32_t kErrorMoreData = 234;  // the value does not fit the buffer

class Registry {
public:
    virtual ~Registry() = default;

    // Opens the key at path `subKey` (parts separated by '\') below `root`,
    // asking for the rights in `access`. On 0, `key` holds the open key,
    // which the caller closes with closeKey.
    virtual std::int32_t openKey(KeyHandle root, const std::string& subKey, std::uint32_t access,
                                 KeyHandle& key) = 0;

    // Copies the value `name` of an open key to the start of `data`. On
    // entry `size` is the room in `data`, in bytes (data.size() is at least
    // that). On 0, `type` holds the value's type and `size` the number of
    // bytes stored; the rest of `data` is untouched. A value longer than the
    // room gives kErrorMoreData.
    virtual std::int32_t queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                                    std::string& data, std::uint32_t& size) = 0;

    // Closes a key that openKey opened.
    virtual std::int32_t closeKey(KeyHandle key) = 0;
};

}  // namespace velmora::win32
