#pragma once

#include <string>

#include "platform/session_instance.h"

namespace velmora {

class FavoritesList;
class LoadSequence;
class MonitorController;
class MonitorWindow;
class PageCycle;
class PageSwitch;

// What a request from outside does, whichever channel brought it: Show
// restores the monitor window as Restore does; Next and Previous switch at
// once as the end of the page's time does, with the count started over;
// Pause, Resume and PlayPause work the Pause entry, whose caption follows,
// and leave a cycle alone that is already as asked; Status describes the
// cycle. Switches wait for the load sequence and are refused while a switch
// or a Load is under way, as a tick is.
class RemoteControl : public RemoteEvents {
public:
    RemoteControl(MonitorWindow& window, PageCycle& cycle, const FavoritesList& favorites,
                  const LoadSequence& load, PageSwitch& pageSwitch, MonitorController& controller);

    std::string onRemoteRequest(RemoteRequest request) override;
    RotationState rotationState() const override;

private:
    // The load sequence has finished and found favorites to show.
    bool loaded() const;
    std::string switchPage(RemoteRequest request);
    std::string setPaused(bool paused);
    std::string statusText() const;

    MonitorWindow& window_;
    PageCycle& cycle_;
    const FavoritesList& favorites_;
    const LoadSequence& load_;
    PageSwitch& pageSwitch_;
    MonitorController& controller_;
};

}  // namespace velmora
