#pragma once

#include <cstdint>

#include "platform/session_instance.h"
#include "startup/cycle_state.h"

namespace velmora {

class RandomSource;

// The page cycle: seconds per page, seconds into the current page, whether
// it is paused, the favorite shown last, and whether a switch, a Load or a
// box of theirs is under way. The monitor window's progress bar, its pause
// entry and its timer only mirror it.
class PageCycle {
public:
    // Seconds per page when the command line gives 0 or less.
    static constexpr std::int16_t kDefaultSecondsPerPage = 120;

    explicit PageCycle(CycleState fromCommandLine = {});

    // As the command line gave it until startCounting(), then 1 to 32767.
    std::int16_t secondsPerPage() const { return secondsPerPage_; }
    // Ticks counted since the counting started or the last switch.
    std::int32_t elapsedSeconds() const { return elapsed_; }
    // Ticks until the next switch.
    std::int32_t secondsLeft() const { return secondsPerPage() - elapsed_; }
    bool paused() const { return paused_; }
    // The favorite shown last; the next switch shows the one after it. 0
    // right after the last favorite has been shown.
    std::int32_t currentFavorite() const { return currentFavorite_; }

    // Keeps a start position the command line gave, even past `count`;
    // otherwise draws one from 1 to `count` (1 for an empty list).
    void chooseStart(std::int32_t count, RandomSource& random);
    // Replaces a length of 0 or less by the default and counts from 0.
    void startCounting();

    // One second more. True when that completes the page's time: the count
    // is back at 0 and a switch is due.
    bool tick();
    // Moves to the favorite after the one shown last, and past the last of
    // `count` back to 1; returns the position to show. Throws Failure
    // (overflow) when the position can go no further.
    std::int32_t advance(std::int32_t count);
    // The position advance() would return now; 0 when it would throw.
    std::int32_t upcoming(std::int32_t count) const;
    // After the favorite at currentFavorite() has been sent: when it was the
    // last of `count`, the position becomes 0 and the next switch starts over.
    void shown(std::int32_t count);

    // The favorite on screen: the one shown last, which is `count` right
    // after the last one has been shown.
    std::int32_t onScreen(std::int32_t count) const;
    // Sets the position back so that the next switch shows the favorite
    // before the one on screen, and before the first the last of `count`.
    void stepBack(std::int32_t count);
    // Counts the page's time from 0 again, as after a switch.
    void restartCount() { elapsed_ = 0; }

    void togglePause() {
        paused_ = !paused_;
        changed();
    }

    // Hears each switch, pause and resume; null for none.
    void setListener(RotationListener* listener) { listener_ = listener; }
    // Tells the listener that the rotation changed: raised here for a
    // switch, a pause and a resume, and by whoever finishes the load.
    void changed() {
        if (listener_ != nullptr) {
            listener_->onRotationChanged();
        }
    }

    // True while a switch, a Load or their boxes are under way, and for good
    // once the program is ending. Message boxes and waits for the browser run
    // nested event loops that deliver ticks and menu actions meanwhile; none
    // of those may start another switch or Load on top of one in progress.
    bool busy() const { return busyDepth_ > 0 || ending_; }
    // From now on the cycle starts nothing: the program is ending.
    void end() { ending_ = true; }
    bool ending() const { return ending_; }

    // Keeps the cycle busy for its own lifetime.
    class BusyScope {
    public:
        explicit BusyScope(PageCycle& cycle) : cycle_(cycle) { ++cycle_.busyDepth_; }
        ~BusyScope() { --cycle_.busyDepth_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        PageCycle& cycle_;
    };

private:
    std::int16_t secondsPerPage_;
    std::int32_t elapsed_ = 0;
    bool paused_ = false;
    std::int32_t currentFavorite_;
    int busyDepth_ = 0;
    bool ending_ = false;
    RotationListener* listener_ = nullptr;
};

}  // namespace velmora
