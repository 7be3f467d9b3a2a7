#pragma once

namespace velmora {

class BrowserSession;
class FavoritesList;
class MonitorWindow;
class NextPagePreload;
class PageCycle;
class PageHealer;
class PointerSweep;
class TrayIconKeeper;
class UserInput;

// The timer's second and the page switch it brings when the page's time is
// up: advance to the next favorite, show it in the browser, update caption
// and tip, bring the browser to the front and sweep the pointer. The switch
// is where the browser's trouble meets the cycle, so its recovery is here
// too: on any Failure the browser is dropped and acquired again, and the
// cycle goes on with the next favorite at the next switch.
//
// Between switches the tick lets the NextPagePreload prepare the favorite
// that comes next, which the switch then shows, and lets the PageHealer
// bring back the
// favorite on screen when its page failed: the same favorite again, with
// the cycle's position and count left as they are. A switch ends the
// healer's business with the favorite before.
//
// Waits for the browser and the recovery's box run nested event loops that
// deliver further ticks. While a switch or a Load is under way, or the
// program is ending, a tick does nothing, so neither a second switch nor a
// second recovery, and so never a second "Can't activate Explorer" box,
// starts on top of it.
class PageSwitch {
public:
    PageSwitch(MonitorWindow& window, UserInput& input, PageCycle& cycle,
               const FavoritesList& favorites, BrowserSession& session, TrayIconKeeper& tray,
               PointerSweep& pointer, PageHealer& healer, NextPagePreload& preload);

    // One second of the cycle: counted and mirrored on the progress bar;
    // the tray icon steps to its next frame, or the page switches when its
    // time is up.
    void tick();
    // The switch that the end of the page's time brings, at once and with
    // the page's time counted from 0 again: for a request from outside.
    // False, with nothing done, while a switch or a Load is under way or
    // the program is ending.
    bool switchNow();

private:
    // Show the next favorite, bring the browser to the front, sweep.
    void switchPage();
    // Advance, show the favorite, update the tip; on any failure drop the
    // browser and acquire one again.
    void showNextFavorite();
    // Lets the preload prepare the favorite that the next switch shows.
    void prepareNextPage();
    // The favorite on screen once more; when the browser is lost, one is
    // acquired as a switch does and shown the favorite.
    void reloadFavoritePage();
    // Drops the browser held and acquires one again (the Load action).
    void recoverBrowser();

    MonitorWindow& window_;
    UserInput& input_;
    PageCycle& cycle_;
    const FavoritesList& favorites_;
    BrowserSession& session_;
    TrayIconKeeper& tray_;
    PointerSweep& pointer_;
    PageHealer& healer_;
    NextPagePreload& preload_;
};

}  // namespace velmora
