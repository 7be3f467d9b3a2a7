#pragma once

#include "platform/dialogs.h"
#include "platform/monitor_window.h"

namespace velmora {

class ExplorerControl;
class FavoritesCollector;
class FavoritesList;
class PointerSweep;
class Processes;
class TrayIcon;
class UserInput;
struct CycleState;

// The text that finds the browser's own windows by their title: the
// product name the browser puts into every window title it shows.
inline constexpr const char* kBrowserTitleText = "Chromium";

// The captions that are the pause state: "Pause" while the cycle runs.
inline constexpr const char* kPauseCaption = "Pause";
inline constexpr const char* kStartCaption = "Start";

// The monitor window's event handlers: the load and unload sequences, the
// one-second tick with its page switch and recovery, the tray callbacks and
// the actions of the tray menu. All the state of the cycle lives in the
// window's controls and in the shared cycle state; this class only keeps
// whether the load sequence has finished.
class MonitorForm : public MonitorWindowEvents {
public:
    MonitorForm(MonitorWindow& window, Dialogs& dialogs, Processes& processes, UserInput& input,
                CycleState& state, FavoritesCollector& collector, FavoritesList& favorites,
                ExplorerControl& explorer, TrayIcon& tray, PointerSweep& pointer,
                AboutWindowEvents& about);

    void onLoad() override;
    void onTimer() override;
    void onResize() override;
    void onMouseMove(int button, int shift, float x, float y) override;
    void onProgressBarMouseUp(int button, int shift, float x, float y) override;
    void onMenuClick(MenuEntry entry) override;
    void onUnload() override;

    // The page switch: advance, navigate, update the tip; on any failure
    // drop the browser and acquire one again.
    void selectFavoritePage();
    // The Click action of mnuPause; the caption of mnuPause is the state.
    void togglePause();

private:
    void loadAction();
    void openAbout();
    void activateBrowser();

    MonitorWindow& window_;
    Dialogs& dialogs_;
    Processes& processes_;
    UserInput& input_;
    CycleState& state_;
    FavoritesCollector& collector_;
    FavoritesList& favorites_;
    ExplorerControl& explorer_;
    TrayIcon& tray_;
    PointerSweep& pointer_;
    AboutWindowEvents& about_;
    // Ticks that a nested event loop delivers before the progress bar and
    // the favorites list are set up do nothing.
    bool loaded_ = false;
};

}  // namespace velmora
