#include "monitor/page_switch.h"

#include <cstdint>
#include <string>

#include "about/app_info.h"
#include "browser/browser_session.h"
#include "favorites/favorites_list.h"
#include "monitor/browser_activation.h"
#include "platform/failure.h"
#include "platform/monitor_window.h"
#include "pointer/pointer_sweep.h"
#include "startup/page_cycle.h"
#include "tray/tray_icon.h"

namespace velmora {

PageSwitch::PageSwitch(MonitorWindow& window, UserInput& input, PageCycle& cycle,
                       const FavoritesList& favorites, BrowserSession& session, TrayIcon& tray,
                       PointerSweep& pointer)
    : window_(window),
      input_(input),
      cycle_(cycle),
      favorites_(favorites),
      session_(session),
      tray_(tray),
      pointer_(pointer) {}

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
        tray_.animateTrayIcon();
        return;
    }
    switchPage();
}

bool PageSwitch::switchNow() {
    if (cycle_.busy()) {
        return false;
    }
    cycle_.restartCount();
    window_.progressBar().setValue(static_cast<float>(cycle_.elapsedSeconds()));
    switchPage();
    return true;
}

void PageSwitch::switchPage() {
    const PageCycle::BusyScope busy(cycle_);
    selectFavoritePage();
    activateBrowser(input_, session_);
    pointer_.sweep();
}

void PageSwitch::selectFavoritePage() {
    try {
        const std::int32_t position = cycle_.advance(favorites_.count());
        window_.setCaption("Going to page " + std::to_string(position));
        session_.navigate(pageAddress(favorites_.item(position)));
        cycle_.shown(favorites_.count());
        tray_.setTrayTip(app_info::kTitle + std::string(" page ") +
                         std::to_string(cycle_.currentFavorite()));
    } catch (const Failure&) {
        if (session_.hasBrowser()) {
            session_.clearBrowser();
        }
        // The Load action, inside the switch's own guard.
        session_.open();
    }
}

}  // namespace velmora
