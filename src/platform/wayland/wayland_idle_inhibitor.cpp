#include "platform/wayland/wayland_idle_inhibitor.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "idle-inhibit-unstable-v1-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"

namespace velmora::wayland {

namespace {

// These are upper limits for binding: a compositor offering more is still spoken to at version 1.
constexpr std::uint32_t kCompositorVersion = 1;
constexpr std::uint32_t kShmVersion = 1;
constexpr std::uint32_t kLayerShellVersion = 1;
constexpr std::uint32_t kInhibitManagerVersion = 1;

// How a compositor's tools may tell our surface from others.
constexpr const char* kSurfaceNamespace = "velmora-screen-awake";

}  // namespace

struct WaylandIdleInhibitor::Connection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    zwp_idle_inhibit_manager_v1* inhibitManager = nullptr;

    Connection() : display(wl_display_connect(nullptr)) {
        if (display == nullptr) {
            return;
        }
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &kRegistryListener, this);
        wl_display_roundtrip(display);
    }

    ~Connection() {
        if (display == nullptr) {
            return;
        }
        if (inhibitManager != nullptr) {
            zwp_idle_inhibit_manager_v1_destroy(inhibitManager);
        }
        if (layerShell != nullptr) {
            zwlr_layer_shell_v1_destroy(layerShell);
        }
        if (shm != nullptr) {
            wl_shm_destroy(shm);
        }
        if (compositor != nullptr) {
            wl_compositor_destroy(compositor);
        }
        wl_registry_destroy(registry);
        wl_display_flush(display);
        wl_display_disconnect(display);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // False once the compositor has gone or refused a request.
    bool alive() const { return display != nullptr && wl_display_get_error(display) == 0; }
    bool offers() const {
        return alive() && compositor != nullptr && shm != nullptr && layerShell != nullptr &&
               inhibitManager != nullptr;
    }

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* self = static_cast<Connection*>(data);
        const auto bind = [&](const wl_interface* type, std::uint32_t newest) {
            return wl_registry_bind(registry, name, type, std::min(version, newest));
        };
        const auto is = [&](const wl_interface& type) {
            return std::strcmp(interface, type.name) == 0;
        };
        if (is(wl_compositor_interface) && self->compositor == nullptr) {
            self->compositor =
                static_cast<wl_compositor*>(bind(&wl_compositor_interface, kCompositorVersion));
        } else if (is(wl_shm_interface) && self->shm == nullptr) {
            self->shm = static_cast<wl_shm*>(bind(&wl_shm_interface, kShmVersion));
        } else if (is(zwlr_layer_shell_v1_interface) && self->layerShell == nullptr) {
            self->layerShell = static_cast<zwlr_layer_shell_v1*>(
                bind(&zwlr_layer_shell_v1_interface, kLayerShellVersion));
        } else if (is(zwp_idle_inhibit_manager_v1_interface) && self->inhibitManager == nullptr) {
            self->inhibitManager = static_cast<zwp_idle_inhibit_manager_v1*>(
                bind(&zwp_idle_inhibit_manager_v1_interface, kInhibitManagerVersion));
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener kRegistryListener{global, globalRemove};
};

// The surface that holds the inhibitor, with the inhibitor on it.
struct WaylandIdleInhibitor::Hold {
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layerSurface = nullptr;
    wl_buffer* buffer = nullptr;
    zwp_idle_inhibitor_v1* inhibitor = nullptr;
    bool configured = false;
    bool closed = false;

    explicit Hold(Connection& connection) : display_(connection.display) {
        surface = wl_compositor_create_surface(connection.compositor);
        // No input: pointer and touch go to what lies beneath.
        wl_region* nothing = wl_compositor_create_region(connection.compositor);
        wl_surface_set_input_region(surface, nothing);
        wl_region_destroy(nothing);
        layerSurface = zwlr_layer_shell_v1_get_layer_surface(connection.layerShell, surface,
                                                             nullptr, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                             kSurfaceNamespace);
        zwlr_layer_surface_v1_add_listener(layerSurface, &kLayerSurfaceListener, this);
        zwlr_layer_surface_v1_set_size(layerSurface, 1, 1);
        zwlr_layer_surface_v1_set_anchor(
            layerSurface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
        // The first commit, without a buffer, asks for the first configure.
        wl_surface_commit(surface);
        wl_display_roundtrip(display_);
        if (!configured || closed || !connection.alive()) {
            return;
        }
        buffer = transparentPixel(connection.shm);
        if (buffer == nullptr) {
            return;
        }
        wl_surface_attach(surface, buffer, 0, 0);
        wl_surface_damage(surface, 0, 0, 1, 1);
        wl_surface_commit(surface);
        inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(connection.inhibitManager, surface);
        wl_display_roundtrip(display_);
    }

    ~Hold() {
        // Proxies go in reverse order of dependence: the inhibitor and the layer role before the
        // surface they belong to, then the buffer it showed.
        if (inhibitor != nullptr) {
            zwp_idle_inhibitor_v1_destroy(inhibitor);
        }
        zwlr_layer_surface_v1_destroy(layerSurface);
        wl_surface_destroy(surface);
        if (buffer != nullptr) {
            wl_buffer_destroy(buffer);
        }
        // Requests are only queued until flushed; without this the compositor might not learn of
        // the release until some later traffic.
        wl_display_flush(display_);
    }

    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    bool shown() const { return inhibitor != nullptr && !closed; }

private:
    // One ARGB pixel of zeros: nothing to see.
    static wl_buffer* transparentPixel(wl_shm* shm) {
        constexpr std::int32_t kBytes = 4;
        const int file = memfd_create("velmora-screen-awake", MFD_CLOEXEC);
        if (file < 0) {
            return nullptr;
        }
        wl_buffer* buffer = nullptr;
        // Growing the empty file fills it with zeros, which in ARGB means alpha 0. The row stride
        // equals the whole size: 1 pixel of 4 bytes.
        if (ftruncate(file, kBytes) == 0) {
            wl_shm_pool* pool = wl_shm_create_pool(shm, file, kBytes);
            buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, kBytes, WL_SHM_FORMAT_ARGB8888);
            // The buffer keeps the pool's memory in use, and the library has duplicated the
            // descriptor for sending, so both can be released here.
            wl_shm_pool_destroy(pool);
        }
        close(file);
        return buffer;
    }

    static void configure(void* data, zwlr_layer_surface_v1* layerSurface, std::uint32_t serial,
                          std::uint32_t, std::uint32_t) {
        auto* self = static_cast<Hold*>(data);
        // Has to precede the commit that carries the buffer.
        zwlr_layer_surface_v1_ack_configure(layerSurface, serial);
        self->configured = true;
    }
    static void closedByCompositor(void* data, zwlr_layer_surface_v1*) {
        static_cast<Hold*>(data)->closed = true;
    }
    static constexpr zwlr_layer_surface_v1_listener kLayerSurfaceListener{configure,
                                                                         closedByCompositor};

    wl_display* display_;
};

WaylandIdleInhibitor::WaylandIdleInhibitor() : connection_(std::make_unique<Connection>()) {}

WaylandIdleInhibitor::~WaylandIdleInhibitor() {
    hold_.reset();
}

bool WaylandIdleInhibitor::inhibit() {
    if (!connection_->offers()) {
        return false;
    }
    if (hold_ != nullptr) {
        return true;
    }
    hold_ = std::make_unique<Hold>(*connection_);
    if (!hold_->shown() || !connection_->alive()) {
        hold_.reset();
        return false;
    }
    return true;
}

void WaylandIdleInhibitor::uninhibit() {
    // Destroying the Hold withdraws the inhibitor; with nothing held this does nothing.
    hold_.reset();
}

}  // namespace velmora::wayland
