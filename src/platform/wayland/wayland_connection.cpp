/*
 * Opens the connection, passes each announced global to the owner's callback and pumps events
 * without a thread of its own. Callbacks run only inside roundtrip() or handleWaitingEvents(), so
 * the owner chooses when its listeners fire.
 */
#include "platform/wayland/wayland_connection.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace velmora::wayland {

namespace {

constexpr wl_registry_listener kRegistryListener{
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
       std::uint32_t version) {
        // data points at the connection's offer_ member, which therefore has to stay at one
        // address.
        static_cast<WaylandConnection::GlobalOffer*>(data)->operator()(
            WaylandGlobal{registry, name, interface, version});
    },
    [](void*, wl_registry*, std::uint32_t) {}};

}  // namespace

bool WaylandGlobal::is(const wl_interface& type) const {
    return std::strcmp(interface, type.name) == 0;
}

void* WaylandGlobal::bindAny(const wl_interface& type, std::uint32_t newest) const {
    // Offered version 4 with newest 1 binds version 1.
    return wl_registry_bind(registry, name, &type, std::min(version, newest));
}

WaylandConnection::WaylandConnection(GlobalOffer offer)
    : offer_(std::move(offer)), display_(wl_display_connect(nullptr)) {
    if (display_ == nullptr) {
        return;
    }
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, &offer_);
}

WaylandConnection::~WaylandConnection() {
    if (display_ == nullptr) {
        return;
    }
    wl_registry_destroy(registry_);
    // Pushes out destroy requests the owner has queued, before the socket closes.
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

bool WaylandConnection::alive() const {
    return display_ != nullptr && wl_display_get_error(display_) == 0;
}

bool WaylandConnection::roundtrip() {
    return alive() && wl_display_roundtrip(display_) >= 0;
}

void WaylandConnection::handleWaitingEvents() {
    if (!alive()) {
        return;
    }
    // Preparing a read fails while events are still queued, so they are dispatched until the queue
    // is empty.
    while (wl_display_prepare_read(display_) != 0) {
        wl_display_dispatch_pending(display_);
    }
    wl_display_flush(display_);
    pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&ready, 1, 0) > 0) {
        wl_display_read_events(display_);
    } else {
        // A prepared read must end in a read or a cancel; otherwise other readers of this display
        // would wait on it.
        wl_display_cancel_read(display_);
    }
    wl_display_dispatch_pending(display_);
}

}  // namespace velmora::wayland
