#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/win32/registry.h"
#include "support/call_log.h"

namespace velmora::fake {

using win32::KeyHandle;

// The Win32 backend's registry held in memory, below HKEY_LOCAL_MACHINE only. It logs
// each call ("open <key> <access in hex>", "query <name>", "close <handle>")
// and counts the keys left open, so a test sees every key closed again.
class FakeRegistry : public win32::Registry {
public:
    explicit FakeRegistry(CallLog& log) : log_(log) {}

    // Stores a value as raw bytes; its key comes into being with it.
    void setValue(const std::string& key, const std::string& name, std::uint32_t type,
                  std::string data);
    // Keys that exist but refuse to open, as for missing rights.
    std::set<std::string> refusedKeys;

    int openKeyCount() const { return static_cast<int>(openKeys_.size()); }

    std::int32_t openKey(KeyHandle root, const std::string& subKey, std::uint32_t access,
                         KeyHandle& key) override;
    std::int32_t queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                            std::string& data, std::uint32_t& size) override;
    std::int32_t closeKey(KeyHandle key) override;

private:
    struct Value {
        std::uint32_t type;
        std::string data;
    };

    CallLog& log_;
    std::map<std::string, std::map<std::string, Value>> keys_;
    std::map<KeyHandle, std::string> openKeys_;
    KeyHandle nextHandle_ = 1;
};

}  // namespace velmora::fake
