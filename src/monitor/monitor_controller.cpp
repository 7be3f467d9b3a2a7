#include "monitor/monitor_controller.h"

#include "browser/browser_session.h"
#include "monitor/load_sequence.h"
#include "monitor/page_switch.h"
#include "monitor/screen_awake_keeper.h"
#include "monitor/unload_sequence.h"
#include "platform/service_supervisor.h"
#include "startup/page_cycle.h"
#include "tray/tray_steps.h"

namespace velmora {

MonitorController::MonitorController(MonitorWindow& window, Dialogs& dialogs, PageCycle& cycle,
                                     BrowserSession& session, AboutWindowEvents& about,
                                     LoadSequence& load, PageSwitch& pageSwitch,
                                     UnloadSequence& unload, ScreenAwakeKeeper& awake,
                                     ServiceSupervisor& supervisor)
    : window_(window),
      dialogs_(dialogs),
      cycle_(cycle),
      session_(session),
      about_(about),
      load_(load),
      pageSwitch_(pageSwitch),
      unload_(unload),
      awake_(awake),
      supervisor_(supervisor) {}

void MonitorController::onOpened() {
    load_.run();
    // A load sequence that gave up has closed the window, and the program
    // is ending.
    if (!load_.finished()) {
        return;
    }
    awake_.follow(cycle_);
    supervisor_.ready();
}

void MonitorController::onTimer() {
    // Ticks that a nested event loop delivers before the progress bar and
    // the favorites list are set up do nothing.
    if (!load_.finished()) {
        return;
    }
    pageSwitch_.tick();
}

void MonitorController::togglePause() {
    cycle_.togglePause();
    window_.setMenuCaption(MenuEntry::Pause, cycle_.paused() ? kStartCaption : kPauseCaption);
    window_.setTimerEnabled(!cycle_.paused());
    // A Pause chosen while the load sequence still acquires the browser
    // holds nothing yet: the sequence's end looks at the cycle.
    if (load_.finished()) {
        awake_.follow(cycle_);
    }
}

void MonitorController::onMinimized() {
    window_.hide();
}

void MonitorController::onTrayClick(TrayClick click) {
    switch (click) {
        case TrayClick::Click:
        case TrayClick::DoubleClick:
            restoreMonitorWindow(window_);
            break;
        case TrayClick::ContextRequest:
            popUpTrayMenu(window_);
            break;
    }
}

void MonitorController::onProgressBarClicked() {
    openAbout();
}

void MonitorController::onMenuClick(MenuEntry entry) {
    switch (entry) {
        case MenuEntry::Load:
            loadAction();
            break;
        case MenuEntry::Restore:
            restoreMonitorWindow(window_);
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

void MonitorController::onClosed() {
    unload_.run();
}

void MonitorController::loadAction() {
    // Chosen inside a switch's or a Load's wait: the acquisition under way
    // is the one that counts.
    if (cycle_.busy()) {
        return;
    }
    const PageCycle::BusyScope busy(cycle_);
    session_.open();
}

void MonitorController::openAbout() {
    togglePause();
    dialogs_.showAboutModal(about_);
    togglePause();
}

}  // namespace velmora
