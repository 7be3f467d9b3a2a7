#include "monitor/monitor_form.h"

#include <exception>
#include <string>

#include "about/app_info.h"
#include "browser/browser_session.h"
#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "platform/failure.h"
#include "platform/processes.h"
#include "platform/user_input.h"
#include "pointer/pointer_sweep.h"
#include "startup/page_cycle.h"
#include "tray/tray_icon.h"
#include "tray/tray_steps.h"

namespace velmora {

namespace {

constexpr const char* kCaptionSuffix = " Favorites";

// Runs one step of the unload sequence; whatever it throws, the next runs.
template <typename Step>
void ignoringFailure(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

MonitorForm::MonitorForm(MonitorWindow& window, Dialogs& dialogs, Processes& processes,
                         UserInput& input, PageCycle& cycle, FavoritesCollector& collector,
                         RandomSource& random, FavoritesList& favorites, BrowserSession& session,
                         TrayIcon& tray, PointerSweep& pointer, AboutWindowEvents& about)
    : window_(window),
      dialogs_(dialogs),
      processes_(processes),
      input_(input),
      cycle_(cycle),
      collector_(collector),
      random_(random),
      favorites_(favorites),
      session_(session),
      tray_(tray),
      pointer_(pointer),
      about_(about) {}

void MonitorForm::onLoad() {
    // Acquiring the browser may show a box; a Load chosen meanwhile would
    // start a second acquisition on top of this one.
    const PageCycle::BusyScope busy(cycle_);
    window_.refresh();
    tray_.addTrayIcon();
    window_.setWindowState(WindowState::Minimized);
    if (!session_.open()) {
        window_.unload();
        return;
    }
    if (!getFavoritePages()) {
        window_.unload();
        return;
    }
    cycle_.startCounting();
    ProgressBar& bar = window_.progressBar();
    bar.setMax(static_cast<float>(cycle_.secondsPerPage()));
    bar.setValue(static_cast<float>(cycle_.elapsedSeconds()));
    activateBrowser();
    loaded_ = true;
    // A Pause chosen from the tray while the browser was being acquired
    // still holds.
    window_.setTimerEnabled(!cycle_.paused());
}

bool MonitorForm::getFavoritePages() {
    const FavoritesLocation location = collector_.getShellFavoritesLocation(window_.handle());
    if (!location.error.empty()) {
        dialogs_.messageBox(location.error, kLocatorTitle);
    }
    FavoritesScan scan = collector_.getFavoritePages(location.path);
    if (!scan.found) {
        dialogs_.messageBox(scan.error);
        return false;
    }
    favorites_ = std::move(scan.list);
    window_.setCaption(std::to_string(favorites_.count()) + kCaptionSuffix);
    cycle_.chooseStart(favorites_.count(), random_);
    return true;
}

void MonitorForm::onTimer() {
    // Ticks before the bar and the list are set up, and ticks that a nested
    // event loop delivers during a switch, a Load or their box, are dropped
    // as a late tick is: the cycle counts only the ticks it handles.
    if (!loaded_ || cycle_.busy()) {
        return;
    }
    const bool switchDue = cycle_.tick();
    window_.progressBar().setValue(static_cast<float>(cycle_.elapsedSeconds()));
    if (!switchDue) {
        tray_.animateTrayIcon();
        return;
    }
    const PageCycle::BusyScope busy(cycle_);
    selectFavoritePage();
    activateBrowser();
    pointer_.sweep();
}

void MonitorForm::selectFavoritePage() {
    try {
        const std::int32_t position = cycle_.advance(favorites_.count());
        window_.setCaption("Going to page " + std::to_string(position));
        session_.navigate("http://" + favorites_.item(position));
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

void MonitorForm::togglePause() {
    cycle_.togglePause();
    window_.setMenuCaption(MenuEntry::Pause, cycle_.paused() ? kStartCaption : kPauseCaption);
    window_.setTimerEnabled(!cycle_.paused());
}

void MonitorForm::onResize() {
    if (window_.windowState() == WindowState::Minimized) {
        window_.hide();
    }
}

void MonitorForm::onTrayClick(TrayClick click) {
    switch (click) {
        case TrayClick::Click:
        case TrayClick::DoubleClick:
            restoreMonitorWindow(window_, input_);
            break;
        case TrayClick::ContextRequest:
            popUpTrayMenu(window_, input_);
            break;
    }
}

void MonitorForm::onProgressBarMouseUp(int, int, float, float) {
    openAbout();
}

void MonitorForm::onMenuClick(MenuEntry entry) {
    switch (entry) {
        case MenuEntry::Load:
            loadAction();
            break;
        case MenuEntry::Restore:
            restoreMonitorWindow(window_, input_);
            break;
        case MenuEntry::Pause:
            togglePause();
            break;
        case MenuEntry::About:
            openAbout();
            break;
        case MenuEntry::Exit:
            window_.unload();
            break;
    }
}

void MonitorForm::onUnload() {
    // A close that comes while quitting the browser waits: the first close
    // is already ending the program.
    if (cycle_.ending()) {
        return;
    }
    cycle_.end();
    ignoringFailure([this] { session_.release(); });
    ignoringFailure([this] { tray_.removeTrayIcon(); });
    processes_.endProgram();
}

void MonitorForm::loadAction() {
    // Chosen inside a switch's or a Load's wait: the acquisition under way
    // is the one that counts.
    if (cycle_.busy()) {
        return;
    }
    const PageCycle::BusyScope busy(cycle_);
    session_.open();
}

void MonitorForm::openAbout() {
    togglePause();
    dialogs_.showAboutModal(about_);
    togglePause();
}

void MonitorForm::activateBrowser() {
    input_.activateProcessWindow(session_.browserProcessId());
}

}  // namespace velmora
