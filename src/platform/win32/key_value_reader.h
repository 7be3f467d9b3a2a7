#pragma once

#include <string>

#include "platform/win32/registry.h"

namespace velmora::win32 {

// Reads the value `subKeyRef` of the key `keyName` below `keyRoot` into
// `keyVal` and returns true:
// - text comes back as stored, less its closing NUL;
// - a 32-bit number comes back in decimal ("260");
// - a value of any other type counts as read and leaves `keyVal` as it was.
// Returns false with `keyVal` empty when the key cannot be opened, the value
// is missing, or its data is longer than 1024 bytes. Throws Failure when the
// value's data is empty. The key is closed on every path.
bool getKeyValue(Registry& registry, KeyHandle keyRoot, const std::string& keyName,
                 const std::string& subKeyRef, std::string& keyVal);

}  // namespace velmora::win32
