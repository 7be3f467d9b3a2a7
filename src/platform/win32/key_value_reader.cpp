#include "platform/win32/key_value_reader.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/failure.h"

namespace velmora::win32 {

namespace {

// Read rights only (KEY_READ: read control, query, enumerate, notify): the
// system refuses a standard user the write rights, and the lookup must work
// for every user.
constexpr std::uint32_t kKeyAccess = 0x20019;
constexpr std::uint32_t kBufferSize = 1024;

// Closes the key however the lookup ends, an empty value's Failure included.
// A failed open leaves the handle 0, and that is closed too: the store
// refuses it harmlessly.
class KeyCloser {
public:
    KeyCloser(Registry& registry, const KeyHandle& key) : registry_(registry), key_(key) {}
    ~KeyCloser() { registry_.closeKey(key_); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    Registry& registry_;
    const KeyHandle& key_;
};

// A stored 32-bit number, least significant byte first, in decimal. The
// trim may have dropped its top byte, which was then 0.
std::string decimalNumber(std::string_view bytes) {
    std::uint32_t number = 0;
    for (std::size_t i = std::min<std::size_t>(bytes.size(), 4); i > 0; --i) {
        number = number << 8 | static_cast<unsigned char>(bytes[i - 1]);
    }
    return std::to_string(number);
}

}  // namespace

bool getKeyValue(Registry& registry, KeyHandle keyRoot, const std::string& keyName,
                 const std::string& subKeyRef, std::string& keyVal) {
    KeyHandle key = 0;
    const KeyCloser closer(registry, key);
    if (registry.openKey(keyRoot, keyName, kKeyAccess, key) != kErrorSuccess) {
        keyVal.clear();
        return false;
    }
    std::string data(kBufferSize, '\0');
    std::uint32_t size = kBufferSize;
    std::uint32_t type = 0;
    if (registry.queryValue(key, subKeyRef, type, data, size) != kErrorSuccess) {
        keyVal.clear();
        return false;
    }
    // The last byte stored decides the trim, for every type: a NUL there is
    // the end of a text. Empty data has no last byte to look at.
    if (size == 0) {
        throw Failure(FailureKind::InvalidArgument, "Invalid procedure call or argument");
    }
    data.resize(size);
    if (data.back() == '\0') {
        data.pop_back();
    }
    if (type == kRegSz) {
        keyVal = data;
    } else if (type == kRegDword) {
        keyVal = decimalNumber(data);
    }
    return true;
}

}  // namespace velmora::win32
