// Decodes any mouse position, scale mode and pixel factor as the tray's
// callback arrives: every bit pattern of the floats, NaN and infinities too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tray/tray_callback.h"

namespace {

template <typename T>
T take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t count = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, count);
    data += count;
    size -= count;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::TrayCallbackAction;
    const auto x = take<float>(data, size);
    const auto scaleMode = take<std::int32_t>(data, size);
    const auto twipsPerPixelX = take<float>(data, size);
    const TrayCallbackAction action = velmora::decodeTrayCallback(x, scaleMode, twipsPerPixelX);
    if (action != TrayCallbackAction::None && action != TrayCallbackAction::Restore &&
        action != TrayCallbackAction::Menu) {
        std::abort();
    }
    return 0;
}
