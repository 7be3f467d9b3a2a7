#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "startup/switch_road.h"

namespace velmora {

class BrowserSession;

// The road of a switch. On the preloaded road the favorite that comes next
// starts loading out of sight in the driven window kLeadSeconds before its
// switch, or at the first tick after the switch before it when the cycle is
// shorter (by then the page that switch replaced has closed, so no more than
// two pages are ever open),
// and the switch shows it as it is by then, loaded or not: a dashboard's
// frame and data are drawn before anyone sees them, and its data is never
// older than kLeadSeconds when it appears. A page the browser could not
// prepare is shown by navigation instead, as on the other road, with one
// line on the log the first time.
class NextPagePreload {
public:
    // Long enough for a page that fetches its data after it has loaded,
    // short enough for that data to be fresh when the page is shown.
    static constexpr std::int32_t kLeadSeconds = 10;

    // `log` receives the line (stderr in the program).
    NextPagePreload(SwitchRoad road, BrowserSession& session, std::ostream& log);

    // `secondsToSwitch` before the switch that shows `nextAddress` (empty
    // when there is none): starts preparing it once it is due. A browser
    // that cannot be asked is left to the switch.
    void tick(std::int32_t secondsToSwitch, const std::string& nextAddress);
    // Brings `address` on screen: the page prepared for it, or a navigation.
    // Throws Failure as BrowserSession::show does.
    void show(const std::string& address);

private:
    SwitchRoad road_;
    BrowserSession& session_;
    std::ostream& log_;
    // The address prepared for the coming switch; empty when none is.
    std::string prepared_;
    bool warned_ = false;
};

}  // namespace velmora
