#include "monitor/load_sequence.h"

#include <string>
#include <utility>

#include "browser/browser_session.h"
#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "monitor/browser_activation.h"
#include "platform/dialogs.h"
#include "platform/monitor_window.h"
#include "startup/page_cycle.h"
#include "tray/tray_icon_keeper.h"

namespace velmora {

namespace {

constexpr const char* kCaptionSuffix = " Favorites";

}  // namespace

LoadSequence::LoadSequence(MonitorWindow& window, Dialogs& dialogs, UserInput& input,
                           PageCycle& cycle, FavoritesCollector& collector, RandomSource& random,
                           FavoritesList& favorites, BrowserSession& session, TrayIconKeeper& tray)
    : window_(window),
      dialogs_(dialogs),
      input_(input),
      cycle_(cycle),
      collector_(collector),
      random_(random),
      favorites_(favorites),
      session_(session),
      tray_(tray) {}

void LoadSequence::run() {
    // Acquiring the browser may show a box; a Load chosen meanwhile would
    // start a second acquisition on top of this one.
    const PageCycle::BusyScope busy(cycle_);
    window_.refresh();
    tray_.show();
    window_.setWindowState(WindowState::Minimized);
    if (!session_.open()) {
        window_.unload();
        return;
    }
    if (!collectFavorites()) {
        window_.unload();
        return;
    }
    cycle_.startCounting();
    ProgressBar& bar = window_.progressBar();
    bar.setMax(static_cast<float>(cycle_.secondsPerPage()));
    bar.setValue(static_cast<float>(cycle_.elapsedSeconds()));
    activateBrowser(input_, session_);
    finished_ = true;
    // A Pause chosen from the tray while the browser was being acquired
    // still holds.
    window_.setTimerEnabled(!cycle_.paused());
}

bool LoadSequence::collectFavorites() {
    const FavoritesLocation location = collector_.locateFolder();
    if (!location.error.empty()) {
        dialogs_.messageBox(location.error, kLocatorTitle);
    }
    FavoritesScan scan = collector_.collect(location.path);
    if (!scan.found) {
        dialogs_.messageBox(scan.error);
        return false;
    }
    favorites_ = std::move(scan.list);
    window_.setCaption(std::to_string(favorites_.count()) + kCaptionSuffix);
    cycle_.chooseStart(favorites_.count(), random_);
    return true;
}

}  // namespace velmora
