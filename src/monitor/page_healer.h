#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/browser_automation.h"

namespace velmora {

// The favorite on screen, as the log names it.
struct ShownFavorite {
    std::int32_t position = 0;
    // The shortcut's name.
    std::string name;
    // The address the browser was sent to.
    std::string address;
};

// Brings back the favorite on screen when its page fails, and says so on
// the log, one line each:
// - a network error or an HTTP status of 500 and above: tried again after
//   10 s, then 20 s, 40 s and so on, as long as the try comes before the
//   cycle's next switch;
// - a status from 400 to 499: reported, not tried again, since asking again
//   brings the same answer;
// - a crashed page: loaded again at the next tick; if it crashes again
//   before it has loaded, or within kSteadyAfterLoad ticks after, it waits
//   as a failure does;
// - the page loading after trouble: "recovered"; after a crash, once it
//   has stayed up kSteadyAfterLoad ticks.
// Lines about the page come no faster than its tries: trouble within the
// wait that the last line announced is handled without a line of its own.
//
// The browser's events arrive on the user-interface thread, possibly in a
// nested wait of a switch; they are only recorded, and the next tick acts
// on the last of them. It counts ticks and reads no clock.
class PageHealer : public PageEvents {
public:
    // The first wait before a failed page is tried again, in ticks.
    static constexpr std::int32_t kFirstWait = 10;
    // How long a page that crashed must stay up after it loads again before
    // a crash counts as a new one, in ticks.
    static constexpr std::int32_t kSteadyAfterLoad = 30;

    // `log` receives the lines (stderr in the program).
    explicit PageHealer(std::ostream& log);

    // The switch has sent `favorite` to the browser: trouble and tries of
    // the favorite before are forgotten.
    void showing(ShownFavorite favorite);
    // No favorite is on screen: what the browser shows now is not one.
    void forget();

    // One tick of the cycle, `secondsToSwitch` ticks before its next
    // switch. True when favorite() is to be loaded again now.
    bool tick(std::int32_t secondsToSwitch);
    const ShownFavorite& favorite() const { return favorite_; }

    void onPageLoaded() override;
    void onPageLoadFailed(const PageTrouble& trouble) override;
    void onRendererCrashed() override;

private:
    enum class Outcome { Loaded, Failed, Crashed };

    void loaded();
    // The page is well again: the waits start over, and a trouble line is
    // answered.
    void settled();
    void failed(const PageTrouble& trouble, std::int32_t secondsToSwitch);
    void crashed(std::int32_t secondsToSwitch);
    // Schedules a try after the next wait if it comes before the switch;
    // returns what the line says of it.
    std::string retryAfter(std::int32_t secondsToSwitch);
    // Writes one line about the favorite, unless the last one's wait is
    // still running.
    void report(const std::string& what);

    std::ostream& log_;
    ShownFavorite favorite_;
    std::optional<Outcome> outcome_;
    PageTrouble trouble_;
    // Ticks until the next try; 0 when none is due.
    std::int32_t tryIn_ = 0;
    std::int32_t nextWait_ = kFirstWait;
    // Ticks until a line may follow the last one.
    std::int32_t quiet_ = 0;
    // A trouble line stands that no "recovered" has answered yet.
    bool announced_ = false;
    // The page has been loaded again after a crash and not loaded since.
    bool crashReloaded_ = false;
    // The favorite's renderer crashed since it was shown or last settled.
    bool crashed_ = false;
    // Ticks until a page loaded after a crash counts as well again; 0 when
    // none is counted.
    std::int32_t steadyIn_ = 0;
};

}  // namespace velmora
