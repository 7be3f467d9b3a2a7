#pragma once

#include "platform/dialogs.h"
#include "platform/monitor_window.h"
#include "platform/shell.h"

namespace velmora {

class BrowserSession;
class FavoritesCollector;
class FavoritesList;
class PageCycle;
class PointerSweep;
class Processes;
class RandomSource;
class TrayIcon;
class UserInput;

// The captions of the Pause entry, which mirror the pause state: "Pause"
// while the cycle runs, "Start" while it is paused.
inline constexpr const char* kPauseCaption = "Pause";
inline constexpr const char* kStartCaption = "Start";

// The monitor window's event handlers: the load and unload sequences, the
// one-second tick with its page switch and recovery, the tray icon's clicks and
// the actions of the tray menu. The cycle's state lives in the PageCycle;
// the progress bar, the pause entry's caption and the timer mirror it.
//
// Waits for the browser and message boxes run nested event loops, so ticks
// and menu actions arrive in the middle of a switch or a Load. While one is
// under way (its box included) a tick does nothing and Load is ignored, so
// neither a second switch nor a second recovery, and so never a second
// "Can't activate Explorer" box, starts on top of it; Pause and About act as
// always. Exit, or any close of the window, ends the program from where it
// is: the unload sequence runs at once and the program ends without
// returning into the switch or Load it interrupted. A close while the unload
// sequence itself waits is ignored.
class MonitorForm : public MonitorWindowEvents, public NotifyIconEvents {
public:
    MonitorForm(MonitorWindow& window, Dialogs& dialogs, Processes& processes, UserInput& input,
                PageCycle& cycle, FavoritesCollector& collector, RandomSource& random,
                FavoritesList& favorites, BrowserSession& session, TrayIcon& tray,
                PointerSweep& pointer, AboutWindowEvents& about);

    void onLoad() override;
    void onTimer() override;
    void onResize() override;
    void onProgressBarMouseUp(int button, int shift, float x, float y) override;
    void onMenuClick(MenuEntry entry) override;
    void onUnload() override;
    // A click or double click restores the window; a context request pops
    // the tray menu up.
    void onTrayClick(TrayClick click) override;

    // The page switch: advance, navigate, update the tip; on any failure
    // drop the browser and acquire one again.
    void selectFavoritePage();
    // The Click action of pauseEntry.
    void togglePause();

private:
    // The favorites scan with its boxes and caption, and the start position.
    // False, after a box, when there is no list.
    bool getFavoritePages();
    void loadAction();
    void openAbout();
    void activateBrowser();

    MonitorWindow& window_;
    Dialogs& dialogs_;
    Processes& processes_;
    UserInput& input_;
    PageCycle& cycle_;
    FavoritesCollector& collector_;
    RandomSource& random_;
    FavoritesList& favorites_;
    BrowserSession& session_;
    TrayIcon& tray_;
    PointerSweep& pointer_;
    AboutWindowEvents& about_;
    // Ticks that a nested event loop delivers before the progress bar and
    // the favorites list are set up do nothing.
    bool loaded_ = false;
};

}  // namespace velmora
