#include "platform/cdp/browser_switches.h"

namespace velmora::cdp {

std::vector<std::string> browserSwitches() {
    return {
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        // Nothing may cover the page on a wall nobody tends.
        "--noerrdialogs",
        "--disable-session-crashed-bubble",
        "--disable-features=Translate",
        "--no-default-browser-check",
    };
}

}  // namespace velmora::cdp
