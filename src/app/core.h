#pragma once

// The core wired to a platform: the one place that says which core object
// talks to which service, shared by the program, the tests and the
// benchmarks so that what they drive is what runs.

#include <iosfwd>
#include <memory>

#include "about/about_form.h"
#include "browser/browser_session.h"
#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "monitor/load_sequence.h"
#include "monitor/monitor_controller.h"
#include "monitor/next_page_preload.h"
#include "monitor/page_healer.h"
#include "monitor/page_switch.h"
#include "monitor/screen_awake_keeper.h"
#include "monitor/unload_sequence.h"
#include "pointer/pointer_sweep.h"
#include "remote/remote_control.h"
#include "startup/cycle_state.h"
#include "startup/page_cycle.h"
#include "startup/switch_road.h"
#include "tray/tray_icon_keeper.h"

namespace velmora {

class Platform;
class RandomSource;

// Every object of the core, each built over the platform's services and the
// objects before it. The platform, the random source and the warnings
// stream must outlive it. Built alone it hears no events; wireCore()
// connects it.
struct Core {
    // `cycleState` is what the command line gave, `road` what VELMORA_SWITCH
    // names; `warnings` receives what the favorites scan, the page healer
    // and the preload report (stderr in the program).
    Core(Platform& platform, CycleState cycleState, RandomSource& random, std::ostream& warnings,
         SwitchRoad road);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    PageCycle cycle;
    FavoritesCollector collector;
    FavoritesList favorites;
    PointerSweep pointer;
    BrowserSession session;
    TrayIconKeeper tray;
    AboutForm about;
    LoadSequence load;
    PageHealer healer;
    NextPagePreload preload;
    PageSwitch pageSwitch;
    ScreenAwakeKeeper awake;
    UnloadSequence unload;
    MonitorController controller;
    RemoteControl remote;
};

// Builds the core over `platform` and hands the monitor window's and the
// tray icon's events to its controller, and requests from outside to its
// remote control, and the rotation's changes to the session instance.
// Showing the window then runs the load sequence.
std::unique_ptr<Core> wireCore(Platform& platform, CycleState cycleState, RandomSource& random,
                               std::ostream& warnings, SwitchRoad road = SwitchRoad::Preloaded);

}  // namespace velmora
