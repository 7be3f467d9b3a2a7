#pragma once

#include "platform/dialogs.h"
#include "platform/monitor_window.h"
#include "platform/shell.h"

namespace velmora {

class BrowserSession;
class LoadSequence;
class PageCycle;
class PageSwitch;
class ScreenAwakeKeeper;
class ServiceSupervisor;
class UnloadSequence;

// The captions of the Pause entry, which mirror the pause state: "Pause"
// while the cycle runs, "Start" while it is paused.
inline constexpr const char* kPauseCaption = "Pause";
inline constexpr const char* kStartCaption = "Start";

// Where the monitor window's and the tray icon's events enter the core: the
// first show runs the load sequence, the timer's ticks go to the page
// switch once the load sequence has finished, the window's close runs the
// unload sequence, and tray clicks and the menu's small actions (Restore,
// Load, Pause, About, Exit) are handled here. The cycle's state lives in
// the PageCycle; the progress bar, the pause entry's caption, the timer and
// the screen kept awake mirror it. Once the load sequence has finished, the
// service supervisor hears that the program is ready.
//
// Waits for the browser and message boxes run nested event loops, so ticks
// and menu actions arrive in the middle of a switch or a Load. While one is
// under way (its box included) a tick does nothing and Load is ignored;
// Pause and About act as always. Exit, or any close of the window, ends the
// program from where it is: the unload sequence runs at once and the
// program ends without returning into the switch or Load it interrupted.
class MonitorController : public MonitorWindowEvents, public TrayIconEvents {
public:
    MonitorController(MonitorWindow& window, Dialogs& dialogs, PageCycle& cycle,
                      BrowserSession& session, AboutWindowEvents& about, LoadSequence& load,
                      PageSwitch& pageSwitch, UnloadSequence& unload, ScreenAwakeKeeper& awake,
                      ServiceSupervisor& supervisor);

    void onOpened() override;
    void onTimer() override;
    // A minimized window leaves the screen: the tray icon brings it back.
    void onMinimized() override;
    void onRestored() override {}
    // Opens About, the cycle paused while it is open.
    void onProgressBarClicked() override;
    void onMenuClick(MenuEntry entry) override;
    void onClosed() override;
    // A click or double click restores the window; a context request pops
    // the tray menu up.
    void onTrayClick(TrayClick click) override;

    // The Click action of pauseEntry.
    void togglePause();

private:
    void loadAction();
    void openAbout();

    MonitorWindow& window_;
    Dialogs& dialogs_;
    PageCycle& cycle_;
    BrowserSession& session_;
    AboutWindowEvents& about_;
    LoadSequence& load_;
    PageSwitch& pageSwitch_;
    UnloadSequence& unload_;
    ScreenAwakeKeeper& awake_;
    ServiceSupervisor& supervisor_;
};

}  // namespace velmora
