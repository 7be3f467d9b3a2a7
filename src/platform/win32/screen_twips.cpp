#include "platform/win32/screen_twips.h"

#include <windows.h>

namespace velmora::win32 {

namespace {
constexpr float kTwipsPerInch = 1440.0F;
constexpr int kDefaultDotsPerInch = 96;
}  // namespace

int screenDotsPerInch(bool across) {
    HDC screen = GetDC(nullptr);
    const int dotsPerInch =
        screen != nullptr ? GetDeviceCaps(screen, across ? LOGPIXELSX : LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dotsPerInch > 0 ? dotsPerInch : kDefaultDotsPerInch;
}

float screenTwipsPerPixel(bool across) {
    return kTwipsPerInch / static_cast<float>(screenDotsPerInch(across));
}

}  // namespace velmora::win32
