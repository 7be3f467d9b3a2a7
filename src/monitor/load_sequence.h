#pragma once

namespace velmora {

class BrowserSession;
class Dialogs;
class FavoritesCollector;
class FavoritesList;
class MonitorWindow;
class PageCycle;
class RandomSource;
class TrayIconKeeper;
class UserInput;

// The load sequence, run once when the monitor window is first shown: the
// tray icon goes up, the window goes to the tray, a browser is acquired,
// the favorites are scanned and the cycle starts counting with the timer.
// It is a class of its own because it is the program's start and its only
// way to give up: without a browser or a list of favorites, after the box
// that says why, it closes the window, which ends the program.
//
// Acquiring the browser and the boxes run nested event loops; the cycle is
// busy for the whole sequence, so a Load chosen meanwhile starts no second
// acquisition.
class LoadSequence {
public:
    LoadSequence(MonitorWindow& window, Dialogs& dialogs, UserInput& input, PageCycle& cycle,
                 FavoritesCollector& collector, RandomSource& random, FavoritesList& favorites,
                 BrowserSession& session, TrayIconKeeper& tray);

    void run();
    // Whether the progress bar and the favorites list are set up. Until
    // then ticks are not the cycle's.
    bool finished() const { return finished_; }

private:
    // The favorites scan with its boxes and caption, and the start position.
    // False, after a box, when there is no list.
    bool collectFavorites();

    MonitorWindow& window_;
    Dialogs& dialogs_;
    UserInput& input_;
    PageCycle& cycle_;
    FavoritesCollector& collector_;
    RandomSource& random_;
    FavoritesList& favorites_;
    BrowserSession& session_;
    TrayIconKeeper& tray_;
    bool finished_ = false;
};

}  // namespace velmora
