#include "monitor/page_switch.h"

#include <cstdint>
#include <string>

#include "about/app_info.h"
#include "browser/browser_session.h"
#include "favorites/favorites_list.h"
#include "monitor/browser_activation.h"
#include "monitor/next_page_preload.h"
#include "monitor/page_healer.h"
#include "platform/failure.h"
#include "platform/monitor_window.h"
#include "pointer/pointer_sweep.h"
#include "startup/page_cycle.h"
#include "tray/tray_icon_keeper.h"

namespace velmora {

PageSwitch::PageSwitch(MonitorWindow& window, UserInput& input, PageCycle& cycle,
                       const FavoritesList& favorites, BrowserSession& session,
                       TrayIconKeeper& tray, PointerSweep& pointer, PageHealer& healer,
                       NextPagePreload& preload)
    : window_(window),
      input_(input),
      cycle_(cycle),
      favorites_(favorites),
      session_(session),
      tray_(tray),
      pointer_(pointer),
      healer_(healer),
      preload_(preload) {}

void PageSwitch::tick() {
    // Ticks that a nested event loop delivers during a switch, a Load or
    // their box are dropped as a late tick is: the cycle counts only the
    // ticks it handles.
    if (cycle_.busy()) {
        return;
    }
    const bool switchDue = cycle_.tick();
    window_.progressBar().setValue(static_cast<float>(cycle_.elapsedSeconds()));
    if (!switchDue) {
        tray_.animate();
        if (healer_.tick(cycle_.secondsLeft())) {
            const PageCycle::BusyScope busy(cycle_);
            reloadFavoritePage();
        }
        prepareNextPage();
        return;
    }
    switchPage();
}

bool PageSwitch::switchNow() {
    if (cycle_.busy()) {
        return false;
    }
    // Done before the switch, so that the bar already mirrors the restarted count while the
    // browser is being waited for.
    cycle_.restartCount();
    window_.progressBar().setValue(static_cast<float>(cycle_.elapsedSeconds()));
    switchPage();
    return true;
}

void PageSwitch::switchPage() {
    const PageCycle::BusyScope busy(cycle_);
    showNextFavorite();
    activateBrowser(input_, session_);
    pointer_.sweep();
}

void PageSwitch::prepareNextPage() {
    const std::int32_t count = favorites_.count();
    const std::int32_t next = cycle_.upcoming(count);
    if (cycle_.ending() || count == 0 || next == 0) {
        return;
    }
    preload_.tick(cycle_.secondsLeft(), pageAddress(favorites_.item(next)));
}

void PageSwitch::showNextFavorite() {
    try {
        const std::int32_t position = cycle_.advance(favorites_.count());
        window_.setCaption("Going to page " + std::to_string(position));
        const std::string address = pageAddress(favorites_.item(position));
        // Told first: a prepared page hands on how its load went as it is shown.
        healer_.showing({position, favorites_.name(position), address});
        preload_.show(address);
        cycle_.shown(favorites_.count());
        tray_.setTip(app_info::kTitle + std::string(" page ") +
                     std::to_string(cycle_.currentFavorite()));
    } catch (const Failure&) {
        healer_.forget();
        recoverBrowser();
    }
}

void PageSwitch::reloadFavoritePage() {
    const std::string address = healer_.favorite().address;
    try {
        session_.show(address);
        return;
    } catch (const Failure&) {
    }
    recoverBrowser();
    try {
        session_.show(address);
    } catch (const Failure&) {
        // Left to the next try or the next switch, as the healer sees fit.
    }
}

void PageSwitch::recoverBrowser() {
    if (session_.hasBrowser()) {
        session_.clearBrowser();
    }
    // The Load action, inside the switch's own guard.
    session_.open();
}

}  // namespace velmora
