/*
 * Plays the monitor window for tests by keeping plain fields in place of a screen. Most calls go
 * into the shared log first, then change a field, then may notify the subscriber. Events run
 * inside the call that causes them, so a handler can call back into the window before that call
 * returns.
 */
#include "support/fake_monitor_window.h"

#include "tray/tray_menu.h"

namespace velmora::fake {

void FakeProgressBar::setMax(float max) {
    // The log drops the fraction: 2.5 is logged as "setMax 2", while max() still returns 2.5.
    log_.add("setMax " + std::to_string(static_cast<int>(max)));
    max_ = max;
}

void FakeProgressBar::setValue(float value) {
    value_ = value;
}

void FakeMonitorWindow::show() {
    log_.add("show");
    if (!loaded_) {
        // Set before the event, so a show() made from within onOpened does not raise it a second
        // time. During onOpened isVisible() is still false on the first show.
        loaded_ = true;
        if (events_ != nullptr) {
            events_->onOpened();
        }
    }
    visible_ = true;
}

void FakeMonitorWindow::hide() {
    log_.add("hide");
    visible_ = false;
}

void FakeMonitorWindow::setWindowState(WindowState state) {
    log_.add(state == WindowState::Minimized ? "setWindowState minimized"
                                             : "setWindowState normal");
    // Compared before state_ is overwritten; state_ is then stored ahead of the event, so a
    // handler that asks windowState() gets the new state.
    const bool changed = state != state_;
    state_ = state;
    if (!changed || events_ == nullptr) {
        return;
    }
    if (state == WindowState::Minimized) {
        events_->onMinimized();
    } else {
        events_->onRestored();
    }
}

void FakeMonitorWindow::setCaption(const std::string& caption) {
    log_.add("setCaption " + caption);
    caption_ = caption;
}

void FakeMonitorWindow::setIcon(IconHandle icon) {
    log_.add("setIcon " + std::to_string(icon));
    icon_ = icon;
}

void FakeMonitorWindow::setTimerEnabled(bool enabled) {
    log_.add(enabled ? "timer on" : "timer off");
    timerEnabled_ = enabled;
}

std::string FakeMonitorWindow::menuCaption(MenuEntry entry) const {
    // A caption set at run time wins over the designed one in kTrayMenu; an entry found in neither
    // gives an empty string.
    const auto changed = menuCaptions_.find(entry);
    if (changed != menuCaptions_.end()) {
        return changed->second;
    }
    for (const auto& designed : kTrayMenu) {
        if (designed.entry == entry) {
            return designed.caption;
        }
    }
    return {};
}

void FakeMonitorWindow::setMenuCaption(MenuEntry entry, const std::string& caption) {
    menuCaptions_[entry] = caption;
}

void FakeMonitorWindow::unload() {
    log_.add("unload");
    if (events_ != nullptr) {
        events_->onClosed();
    }
}

}  // namespace velmora::fake
