#include "platform/wayland/wayland_screen_awake.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "idle-inhibit-unstable-v1-client.h"
#include "platform/wayland/wayland_connection.h"
#include "wlr-layer-shell-unstable-v1-client.h"

namespace velmora::wayland {

namespace {

constexpr std::uint32_t kCompositorVersion = 1;
constexpr std::uint32_t kShmVersion = 1;
constexpr std::uint32_t kLayerShellVersion = 1;
constexpr std::uint32_t kInhibitManagerVersion = 1;

// How a compositor's tools may tell our surface from others.
constexpr const char* kSurfaceNamespace = "velmora-screen-awake";

}  // namespace

struct WaylandScreenAwake::Connection {
    WaylandConnection link{[this](const WaylandGlobal& global) { offered(global); }};
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    zwp_idle_inhibit_manager_v1* inhibitManager = nullptr;

    Connection() { link.roundtrip(); }

    ~Connection() {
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
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool offers() const {
        return link.alive() && compositor != nullptr && shm != nullptr && layerShell != nullptr &&
               inhibitManager != nullptr;
    }

    void offered(const WaylandGlobal& global) {
        if (global.is(wl_compositor_interface) && compositor == nullptr) {
            compositor = global.bind<wl_compositor>(wl_compositor_interface, kCompositorVersion);
        } else if (global.is(wl_shm_interface) && shm == nullptr) {
            shm = global.bind<wl_shm>(wl_shm_interface, kShmVersion);
        } else if (global.is(zwlr_layer_shell_v1_interface) && layerShell == nullptr) {
            layerShell =
                global.bind<zwlr_layer_shell_v1>(zwlr_layer_shell_v1_interface, kLayerShellVersion);
        } else if (global.is(zwp_idle_inhibit_manager_v1_interface) && inhibitManager == nullptr) {
            inhibitManager = global.bind<zwp_idle_inhibit_manager_v1>(
                zwp_idle_inhibit_manager_v1_interface, kInhibitManagerVersion);
        }
    }
};

// The surface that holds the inhibitor, with the inhibitor on it.
struct WaylandScreenAwake::Hold {
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layerSurface = nullptr;
    wl_buffer* buffer = nullptr;
    zwp_idle_inhibitor_v1* inhibitor = nullptr;
    bool configured = false;
    bool closed = false;

    explicit Hold(Connection& connection)
        : surface(wl_compositor_create_surface(connection.compositor)),
          display_(connection.link.display()) {
        // No input: pointer and touch go to what lies beneath.
        wl_region* nothing = wl_compositor_create_region(connection.compositor);
        wl_surface_set_input_region(surface, nothing);
        wl_region_destroy(nothing);
        // Made once the surface takes no input, in the order the compositor
        // is told. NOLINTNEXTLINE(cppcoreguidelines-prefer-member-initializer)
        layerSurface = zwlr_layer_shell_v1_get_layer_surface(
            connection.layerShell, surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
            kSurfaceNamespace);
        zwlr_layer_surface_v1_add_listener(layerSurface, &kLayerSurfaceListener, this);
        zwlr_layer_surface_v1_set_size(layerSurface, 1, 1);
        zwlr_layer_surface_v1_set_anchor(
            layerSurface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
        // The first commit, without a buffer, asks for the first configure.
        wl_surface_commit(surface);
        if (!connection.link.roundtrip() || !configured || closed) {
            return;
        }
        buffer = transparentPixel(connection.shm);
        if (buffer == nullptr) {
            return;
        }
        wl_surface_attach(surface, buffer, 0, 0);
        wl_surface_damage(surface, 0, 0, 1, 1);
        wl_surface_commit(surface);
        inhibitor =
            zwp_idle_inhibit_manager_v1_create_inhibitor(connection.inhibitManager, surface);
        connection.link.roundtrip();
    }

    ~Hold() {
        if (inhibitor != nullptr) {
            zwp_idle_inhibitor_v1_destroy(inhibitor);
        }
        zwlr_layer_surface_v1_destroy(layerSurface);
        wl_surface_destroy(surface);
        if (buffer != nullptr) {
            wl_buffer_destroy(buffer);
        }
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
        if (ftruncate(file, kBytes) == 0) {
            wl_shm_pool* pool = wl_shm_create_pool(shm, file, kBytes);
            buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, kBytes, WL_SHM_FORMAT_ARGB8888);
            wl_shm_pool_destroy(pool);
        }
        close(file);
        return buffer;
    }

    static void configure(void* data, zwlr_layer_surface_v1* layerSurface, std::uint32_t serial,
                          std::uint32_t, std::uint32_t) {
        auto* self = static_cast<Hold*>(data);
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

WaylandScreenAwake::WaylandScreenAwake() : connection_(std::make_unique<Connection>()) {}

// The hold, declared last, goes before its connection.
WaylandScreenAwake::~WaylandScreenAwake() = default;

bool WaylandScreenAwake::inhibit() {
    if (!connection_->offers()) {
        return false;
    }
    if (hold_ != nullptr) {
        return true;
    }
    hold_ = std::make_unique<Hold>(*connection_);
    if (!hold_->shown() || !connection_->link.alive()) {
        hold_.reset();
        return false;
    }
    return true;
}

void WaylandScreenAwake::uninhibit() {
    hold_.reset();
}

}  // namespace velmora::wayland
