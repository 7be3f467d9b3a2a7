#include "remote/remote_control.h"

#include <algorithm>

#include "favorites/favorites_list.h"
#include "monitor/load_sequence.h"
#include "monitor/monitor_controller.h"
#include "monitor/page_switch.h"
#include "startup/page_cycle.h"
#include "tray/tray_steps.h"

namespace velmora {

namespace {

constexpr const char* kNotLoaded = "velmora: the favorites are not loaded yet\n";

std::string stateWord(bool paused) {
    return paused ? "paused" : "running";
}

}  // namespace

RemoteControl::RemoteControl(MonitorWindow& window, PageCycle& cycle,
                             const FavoritesList& favorites, const LoadSequence& load,
                             PageSwitch& pageSwitch, MonitorController& controller)
    : window_(window),
      cycle_(cycle),
      favorites_(favorites),
      load_(load),
      pageSwitch_(pageSwitch),
      controller_(controller) {}

std::string RemoteControl::onRemoteRequest(RemoteRequest request) {
    switch (request) {
        case RemoteRequest::Show:
            restoreMonitorWindow(window_);
            return "velmora: the window is shown\n";
        case RemoteRequest::Next:
        case RemoteRequest::Previous:
            return switchPage(request);
        case RemoteRequest::Pause:
            return setPaused(true);
        case RemoteRequest::Resume:
            return setPaused(false);
        case RemoteRequest::PlayPause:
            return setPaused(!cycle_.paused());
        case RemoteRequest::Status:
            return statusText();
    }
    return "velmora: unknown request\n";
}

std::string RemoteControl::switchPage(RemoteRequest request) {
    if (!loaded()) {
        return kNotLoaded;
    }
    // Tested before stepBack(), because a refused Previous would otherwise leave the position
    // moved and the next timed switch would show the wrong favorite.
    if (cycle_.busy()) {
        return "velmora: a page switch or Load is under way; nothing was switched\n";
    }
    // stepBack() only sets the position; the switch below does the showing. With 5 favorites and 3
    // on screen it sets 1, so advancing gives 2; with 1 on screen it sets 4, so advancing gives 5.
    if (request == RemoteRequest::Previous) {
        cycle_.stepBack(favorites_.count());
    }
    pageSwitch_.switchNow();
    const RotationState state = rotationState();
    return "velmora: favorite " + std::to_string(state.position) + " of " +
           std::to_string(state.count) + ": " + state.name + "\n";
}

std::string RemoteControl::setPaused(bool paused) {
    // The controller can only toggle, so without this test a Pause sent to a paused cycle would
    // resume it.
    if (cycle_.paused() != paused) {
        controller_.togglePause();
    }
    return "velmora: " + stateWord(cycle_.paused()) + "\n";
}

bool RemoteControl::loaded() const {
    return load_.finished() && favorites_.count() > 0;
}

RotationState RemoteControl::rotationState() const {
    RotationState state;
    state.paused = cycle_.paused();
    // Before loading, only the pause state is filled in; the other fields keep their defaults.
    if (!loaded()) {
        return state;
    }
    state.loaded = true;
    state.count = favorites_.count();
    // The command line may give a start position past the end of the list: 9 with 5 favorites is
    // reported as 5, which keeps the lookups below within the list.
    state.position = std::min(cycle_.onScreen(state.count), state.count);
    state.name = favorites_.name(state.position);
    state.address = pageAddress(favorites_.item(state.position));
    state.secondsLeft = cycle_.secondsLeft();
    return state;
}

std::string RemoteControl::statusText() const {
    const RotationState state = rotationState();
    if (!state.loaded) {
        return std::string("Favorites: not loaded yet\nState: ") + stateWord(state.paused) + "\n";
    }
    return "Favorite " + std::to_string(state.position) + " of " + std::to_string(state.count) +
           ": " + state.name + "\nAddress: " + state.address +
           "\nSeconds left: " + std::to_string(state.secondsLeft) +
           "\nState: " + stateWord(state.paused) + "\n";
}

}  // namespace velmora
