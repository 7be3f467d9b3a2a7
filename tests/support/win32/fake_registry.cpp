/*
 * Answers registry calls from nested maps with Win32 result codes. Opening a stored key hands out
 * a number that leads back to the key's name, queries go through that number, and closing forgets
 * it. Calls are logged before their arguments are checked, so failed ones appear in the log too.
 */
#include "support/win32/fake_registry.h"

#include <cstdio>

namespace velmora::fake {

using namespace win32;

namespace {
constexpr std::int32_t kErrorAccessDenied = 5;

std::string hex(std::uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", number);
    return text;
}
}  // namespace

void FakeRegistry::setValue(const std::string& key, const std::string& name, std::uint32_t type,
                            std::string data) {
    keys_[key][name] = Value{type, std::move(data)};
}

std::int32_t FakeRegistry::openKey(KeyHandle root, const std::string& subKey, std::uint32_t access,
                                   KeyHandle& key) {
    log_.add("open " + subKey + " " + hex(access));
    if (root != kHkeyLocalMachine || keys_.count(subKey) == 0) {
        return kErrorFileNotFound;
    }
    // A refused key must also be stored, or the check above reports it as not found.
    if (refusedKeys.count(subKey) > 0) {
        return kErrorAccessDenied;
    }
    // Numbers are not reused, so a closed handle stays invalid.
    key = nextHandle_++;
    openKeys_[key] = subKey;
    return kErrorSuccess;
}

std::int32_t FakeRegistry::queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                                      std::string& data, std::uint32_t& size) {
    log_.add("query " + name);
    const auto open = openKeys_.find(key);
    if (open == openKeys_.end()) {
        return kErrorInvalidHandle;
    }
    const auto& values = keys_.at(open->second);
    const auto value = values.find(name);
    if (value == values.end()) {
        return kErrorFileNotFound;
    }
    const std::string& stored = value->second.data;
    // On entry size is the caller's room, on return the value's length: 10 bytes stored with size
    // 4 sets size to 10 and leaves data and type alone.
    if (stored.size() > size) {
        size = static_cast<std::uint32_t>(stored.size());
        return kErrorMoreData;
    }
    // Bytes past the value stay in a larger buffer, so the caller must go by size.
    data.replace(0, stored.size(), stored);
    size = static_cast<std::uint32_t>(stored.size());
    type = value->second.type;
    return kErrorSuccess;
}

std::int32_t FakeRegistry::closeKey(KeyHandle key) {
    log_.add("close " + std::to_string(key));
    return openKeys_.erase(key) > 0 ? kErrorSuccess : kErrorInvalidHandle;
}

}  // namespace velmora::fake
