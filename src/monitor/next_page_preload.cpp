#include "monitor/next_page_preload.h"

#include <ostream>

#include "browser/browser_session.h"
#include "platform/failure.h"

namespace velmora {

NextPagePreload::NextPagePreload(SwitchRoad road, BrowserSession& session, std::ostream& log)
    : road_(road), session_(session), log_(log) {}

void NextPagePreload::tick(std::int32_t secondsToSwitch, const std::string& nextAddress) {
    if (road_ != SwitchRoad::Preloaded || secondsToSwitch > kLeadSeconds || nextAddress.empty() ||
        nextAddress == prepared_ || !session_.hasBrowser()) {
        return;
    }
    // Asked once a switch: a browser that cannot prepare it now is not
    // asked again until the switch has shown it by navigation.
    prepared_ = nextAddress;
    try {
        session_.prepare(nextAddress);
    } catch (const Failure&) {
    }
}

void NextPagePreload::show(const std::string& address) {
    const bool wasPrepared = !prepared_.empty();
    prepared_.clear();
    if (wasPrepared) {
        const PreparedSwitch prepared = session_.showPrepared(address);
        if (prepared.shown) {
            return;
        }
        if (!prepared.trouble.empty() && !warned_) {
            warned_ = true;
            log_ << "velmora: the next page could not be loaded out of sight (" << prepared.trouble
                 << "); it is shown by navigation instead\n";
        }
    }
    session_.show(address);
}

}  // namespace velmora
