#pragma once

// The registry through RegOpenKeyExA, RegQueryValueExA, RegCloseKey.
// Implements:
//   [x] the three calls, passed through with the caller's rights
//   [ ] write, or look in the 32-bit or 64-bit view other than the
//       program's own

#include "platform/win32/registry.h"

namespace velmora::win32 {

class Win32Registry : public Registry {
public:
    std::int32_t openKey(KeyHandle root, const std::string& subKey, std::uint32_t access,
                         KeyHandle& key) override;
    std::int32_t queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                            std::string& data, std::uint32_t& size) override;
    std::int32_t closeKey(KeyHandle key) override;
};

}  // namespace velmora::win32
