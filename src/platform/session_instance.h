#pragma once

// The one Velmora of a desktop session, and the requests that reach it from
// outside: a second start of the program, its request arguments (--next,
// --status, ...) and, where the system has them, media remotes.
//
// Only the same user in the same session is heard: the backend's channel
// gives that (on Linux the session bus, or a socket in the user's private
// runtime folder; on Windows the session's own namespace and the monitor
// window of that desktop). A request is a word the core knows, checked for
// size and form before it is used; anything else is answered as unknown.

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// What a request from outside asks the running Velmora to do.
enum class RemoteRequest {
    Show,       // show the monitor window, as Restore does
    Next,       // switch to the next favorite now
    Previous,   // switch to the favorite before the one on screen now
    Pause,      // pause the cycle, when it runs
    Resume,     // let a paused cycle run on
    PlayPause,  // pause a running cycle, resume a paused one
    Status,     // describe the cycle
};

// The cycle as a remote shows it.
struct RotationState {
    // False until the favorites are loaded; the rest is empty until then.
    bool loaded = false;
    std::int32_t position = 0;
    std::int32_t count = 0;
    std::string name;
    std::string address;
    std::int32_t secondsLeft = 0;
    bool paused = false;
};

// Where requests from outside enter the core.
class RemoteEvents {
public:
    virtual ~RemoteEvents() = default;
    // Does what `request` asks; the answer for whoever asked, one or more
    // lines each ending in a line feed.
    virtual std::string onRemoteRequest(RemoteRequest request) = 0;
    // The cycle now, for remotes that show it; read again when the core
    // says the rotation changed.
    virtual RotationState rotationState() const = 0;
};

// Hears from the core that the rotation changed: a switch, a pause, a
// resume, or the favorites loaded. Raised on the user-interface thread,
// possibly inside a switch's nested waits.
class RotationListener {
public:
    virtual ~RotationListener() = default;
    virtual void onRotationChanged() = 0;
};

// This process's claim to being the session's one Velmora. It hears of
// rotation changes for the remotes that tell their listeners of them; the
// other channels let them pass.
class SessionInstance : public RotationListener {
public:
    ~SessionInstance() override = default;
    // Claims the session for this process and starts hearing requests.
    // False when another Velmora holds it. Where the system offers no way
    // to claim it, says so on stderr and returns true: the program runs,
    // unreachable from outside.
    virtual bool claim() = 0;
    // Requests that arrive before the core is wired are answered as "not
    // ready". Null stops the delivery.
    virtual void setEvents(RemoteEvents* events) = 0;
};

// Hands `request` to the Velmora that holds this session and returns its
// answer; nothing when none runs or none can be reached. Opens no window
// and needs no display, so it runs before the platform is made.
std::optional<std::string> askSessionInstance(RemoteRequest request);

}  // namespace velmora
