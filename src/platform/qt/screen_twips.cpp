/*
 * Converts the primary screen's logical density to twips per pixel, separately for each axis. The
 * screen is asked on each call and nothing is cached, so a changed setting shows in the next
 * result.
 */
#include "platform/qt/screen_twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace velmora::qt {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

float twipsPerPixel(double dpi) {
    // 120 dots per inch give 12; the test also keeps a zero density from dividing.
    return static_cast<float>(kTwipsPerInch / (dpi > 0 ? dpi : kFallbackDpi));
}

}  // namespace

float twipsPerPixelX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen != nullptr ? screen->logicalDotsPerInchX() : kFallbackDpi);
}

float twipsPerPixelY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen != nullptr ? screen->logicalDotsPerInchY() : kFallbackDpi);
}

}  // namespace velmora::qt
