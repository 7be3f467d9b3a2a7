#include "platform/cdp/browser_switches.h"

namespace velmora::cdp {

namespace {

// The disk cache is bounded: a wall's pages come again and again, and the
// profile may sit on an SD card.
constexpr const char* kDiskCacheSize = "--disk-cache-size=33554432";

}  // namespace

std::vector<std::string> browserSwitches() {
    return {
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        // Nothing may cover the page on a wall nobody tends.
        "--noerrdialogs",
        "--hide-crash-restore-bubble",
        "--disable-features=Translate",
        "--no-default-browser-check",
        "--disable-breakpad",
        kDiskCacheSize,
    };
}

}  // namespace velmora::cdp
