#include "monitor/monitor_form.h"

#include <exception>
#include <limits>
#include <string>

#include "browser/explorer_control.h"
#include "platform/failure.h"
#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "platform/user_input.h"
#include "pointer/pointer_sweep.h"
#include "startup/cycle_state.h"
#include "tray/tray_callback.h"
#include "tray/tray_icon.h"

namespace velmora {

namespace {

constexpr std::int16_t kDefaultCycleSeconds = 120;

// Runs one step of the unload sequence; whatever it throws, the next runs.
template <typename Step>
void ignoringFailure(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

MonitorForm::MonitorForm(MonitorWindow& window, Toolkit& toolkit, UserInput& input,
                         CycleState& state, FavoritesCollector& collector, FavoritesList& favorites,
                         ExplorerControl& explorer, TrayIcon& tray, PointerSweep& pointer,
                         std::function<void()> showAboutModal)
    : window_(window),
      toolkit_(toolkit),
      input_(input),
      state_(state),
      collector_(collector),
      favorites_(favorites),
      explorer_(explorer),
      tray_(tray),
      pointer_(pointer),
      showAboutModal_(std::move(showAboutModal)) {}

void MonitorForm::onLoad() {
    window_.refresh();
    tray_.addTrayIcon();
    window_.setWindowState(WindowState::Minimized);
    if (explorer_.explorerOpen() == kFalse) {
        window_.unload();
        return;
    }
    if (!collector_.getFavoritePages(window_, state_, favorites_)) {
        window_.unload();
        return;
    }
    if (state_.cycleSeconds <= 0) {
        state_.cycleSeconds = kDefaultCycleSeconds;
    }
    ProgressBar& bar = window_.progressBar();
    bar.setMax(static_cast<float>(state_.cycleSeconds));
    bar.setValue(0);
    activateBrowser();
    loaded_ = true;
    // A Pause chosen from the tray while the browser was being acquired
    // still holds: the timer follows the caption.
    window_.setTimerEnabled(window_.menuCaption(MenuEntry::Pause) == kPauseCaption);
}

void MonitorForm::onTimer() {
    if (!loaded_) {
        return;
    }
    ProgressBar& bar = window_.progressBar();
    bar.setValue(bar.value() + 1.0f);
    if (bar.max() > bar.value()) {
        tray_.animateTrayIcon();
        return;
    }
    bar.setValue(0);
    selectFavoritePage();
    activateBrowser();
    pointer_.moveMouse(kFalse);
}

void MonitorForm::selectFavoritePage() {
    try {
        if (state_.currentFavorite == std::numeric_limits<std::int32_t>::max()) {
            throw Failure(kOverflow, "Overflow");
        }
        ++state_.currentFavorite;
        if (state_.currentFavorite > favorites_.count()) {
            state_.currentFavorite = 1;
        }
        window_.setCaption("Going to page " + std::to_string(state_.currentFavorite));
        explorer_.navigate2("http://" + favorites_.item(state_.currentFavorite));
        if (favorites_.count() == state_.currentFavorite) {
            state_.currentFavorite = 0;
        }
        tray_.setTrayTip(toolkit_.applicationTitle() + " page " +
                         std::to_string(state_.currentFavorite) + '\0');
    } catch (const Failure&) {
        if (explorer_.hasBrowser()) {
            explorer_.clearBrowser();
        }
        loadAction();
    }
}

void MonitorForm::togglePause() {
    if (window_.menuCaption(MenuEntry::Pause) == kPauseCaption) {
        window_.setMenuCaption(MenuEntry::Pause, kStartCaption);
        window_.setTimerEnabled(false);
    } else {
        window_.setMenuCaption(MenuEntry::Pause, kPauseCaption);
        window_.setTimerEnabled(true);
    }
}

void MonitorForm::onResize() {
    if (window_.windowState() == WindowState::Minimized) {
        window_.hide();
    }
}

void MonitorForm::onMouseMove(int, int, float x, float) {
    switch (decodeTrayCallback(x, window_.scaleMode(), toolkit_.twipsPerPixelX())) {
        case TrayCallbackAction::Restore:
            restoreMonitorWindow(window_, input_);
            break;
        case TrayCallbackAction::Menu:
            popUpTrayMenu(window_, input_);
            break;
        case TrayCallbackAction::None:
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
    ignoringFailure([this] { explorer_.releaseExplorer(); });
    ignoringFailure([this] { tray_.removeTrayIcon(); });
    toolkit_.endProgram();
}

void MonitorForm::loadAction() {
    explorer_.explorerOpen();
}

void MonitorForm::openAbout() {
    togglePause();
    showAboutModal_();
    togglePause();
}

void MonitorForm::activateBrowser() {
    input_.activateByTitle(kBrowserTitleText);
}

}  // namespace velmora
