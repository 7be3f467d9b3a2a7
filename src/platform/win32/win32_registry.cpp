/*
 * Passes registry opens, reads and closes to the Win32 ANSI calls and hands their status codes
 * back unchanged. The key, type and size are written only on success, so after a failure the
 * caller still has its old ones.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <algorithm>

namespace velmora::win32 {

namespace {
HKEY native(KeyHandle key) {
    return reinterpret_cast<HKEY>(key);
}
}  // namespace

std::int32_t Win32Registry::openKey(KeyHandle root, const std::string& subKey, std::uint32_t access,
                                    KeyHandle& key) {
    HKEY opened = nullptr;
    const LONG status = RegOpenKeyExA(native(root), subKey.c_str(), 0, access, &opened);
    if (status == ERROR_SUCCESS) {
        key = reinterpret_cast<KeyHandle>(opened);
    }
    return status;
}

std::int32_t Win32Registry::queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                                       std::string& data, std::uint32_t& size) {
    DWORD valueType = 0;
    // The call is never told of more room than the buffer has: a size of 256 with a 100-byte
    // string gives 100.
    DWORD room = std::min<DWORD>(size, static_cast<DWORD>(data.size()));
    const LONG status = RegQueryValueExA(native(key), name.c_str(), nullptr, &valueType,
                                         reinterpret_cast<BYTE*>(data.data()), &room);
    if (status == ERROR_SUCCESS) {
        type = valueType;
        // The string keeps its length, so the caller needs this count to know how many of its
        // bytes belong to the value.
        size = room;
    }
    return status;
}

std::int32_t Win32Registry::closeKey(KeyHandle key) {
    return RegCloseKey(native(key));
}

}  // namespace velmora::win32
