#pragma once

// A Wayland backend's own connection to the compositor that
// $WAYLAND_DISPLAY names, with its registry: each global the compositor
// lists is offered to the owner, which binds those it speaks. The owner
// destroys what it bound before the connection ends.

#include <cstdint>
#include <functional>

struct wl_display;
struct wl_interface;
struct wl_registry;

namespace velmora::wayland {

// One global that the compositor offers.
struct WaylandGlobal {
    wl_registry* registry;
    std::uint32_t name;
    const char* interface;
    std::uint32_t version;

    bool is(const wl_interface& type) const;
    // Binds it at the lower of the version offered and `newest`, the newest
    // whose events the caller listens to.
    template <typename Proxy>
    Proxy* bind(const wl_interface& type, std::uint32_t newest) const {
        return static_cast<Proxy*>(bindAny(type, newest));
    }

private:
    void* bindAny(const wl_interface& type, std::uint32_t newest) const;
};

class WaylandConnection {
public:
    using GlobalOffer = std::function<void(const WaylandGlobal&)>;

    // Connects; the globals are offered during the first roundtrip().
    explicit WaylandConnection(GlobalOffer offer);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // Null when no compositor could be reached.
    wl_display* display() const { return display_; }
    // False once the compositor has gone or refused a request.
    bool alive() const;
    // Sends what waits and handles every answer to it; false when not alive.
    bool roundtrip();
    // Sends what waits and handles what the compositor has sent so far,
    // without waiting for more.
    void handleWaitingEvents();

private:
    // A global withdrawn while running stays bound until the connection
    // ends: the owner is not told.
    GlobalOffer offer_;
    wl_display* display_;
    wl_registry* registry_ = nullptr;
};

}  // namespace velmora::wayland
