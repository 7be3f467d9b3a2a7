#include "platform/wayland/wayland_user_input.h"

#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <list>
#include <optional>

#include "fake-input-client.h"
#include "platform/wayland/app_id.h"
#include "platform/wayland/plasma_windows.h"
#include "platform/wayland/wayland_connection.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace velmora::wayland {

namespace {

// The newest versions whose events this backend listens to.
constexpr std::uint32_t kOutputVersion = 2;
constexpr std::uint32_t kToplevelManagerVersion = 3;
constexpr std::uint32_t kVirtualPointerManagerVersion = 1;
constexpr std::uint32_t kSeatVersion = 1;
// KWin's fake input moves the pointer to a place from version 3 on.
constexpr std::uint32_t kFakeInputVersion = 4;
constexpr std::uint32_t kFakeInputAbsoluteVersion = 3;

struct Output {
    wl_output* output = nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t modeWidth = 0;
    std::int32_t modeHeight = 0;
    std::int32_t scale = 1;
    std::int32_t transform = WL_OUTPUT_TRANSFORM_NORMAL;

    // The output's place in the layout, in the layout's (logical) pixels.
    std::int32_t width() const { return (rotated() ? modeHeight : modeWidth) / scale; }
    std::int32_t height() const { return (rotated() ? modeWidth : modeHeight) / scale; }
    bool rotated() const { return transform % 2 == 1; }
};

struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string appId;
};

struct LayoutBox {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Pointer events carry a time in milliseconds of an unspecified base.
std::uint32_t nowMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

struct WaylandUserInput::Connection {
    WaylandConnection link{[this](const WaylandGlobal& global) { offered(global); }};
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    zwlr_foreign_toplevel_manager_v1* toplevelManager = nullptr;
    org_kde_kwin_fake_input* fakeInput = nullptr;
    PlasmaWindows plasmaWindows;
    // KWin lists globals of its own to every client.
    bool kwin = false;
    std::list<Output> outputs;
    std::list<Toplevel> toplevels;
    std::optional<ScreenPoint> lastPosition;

    Connection() {
        // The first round trip lists the globals, the second their state.
        if (!link.roundtrip()) {
            return;
        }
        if (pointerManager != nullptr) {
            pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointerManager, seat);
        }
        link.roundtrip();
    }

    ~Connection() {
        for (Toplevel& toplevel : toplevels) {
            zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
        }
        for (Output& output : outputs) {
            wl_output_destroy(output.output);
        }
        if (pointer != nullptr) {
            zwlr_virtual_pointer_v1_destroy(pointer);
        }
        if (fakeInput != nullptr) {
            org_kde_kwin_fake_input_destroy(fakeInput);
        }
        if (pointerManager != nullptr) {
            zwlr_virtual_pointer_manager_v1_destroy(pointerManager);
        }
        if (toplevelManager != nullptr) {
            zwlr_foreign_toplevel_manager_v1_stop(toplevelManager);
            zwlr_foreign_toplevel_manager_v1_destroy(toplevelManager);
        }
        if (seat != nullptr) {
            wl_seat_destroy(seat);
        }
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool alive() const { return link.alive(); }

    LayoutBox layout() const {
        if (outputs.empty()) {
            return {};
        }
        std::int32_t left = outputs.front().x;
        std::int32_t top = outputs.front().y;
        std::int32_t right = left;
        std::int32_t bottom = top;
        for (const Output& output : outputs) {
            left = std::min(left, output.x);
            top = std::min(top, output.y);
            right = std::max(right, output.x + output.width());
            bottom = std::max(bottom, output.y + output.height());
        }
        return {left, top, right - left, bottom - top};
    }

    void offered(const WaylandGlobal& global) {
        kwin = kwin || std::strncmp(global.interface, "org_kde_", 8) == 0;
        if (plasmaWindows.offered(global)) {
            return;
        }
        if (global.is(org_kde_kwin_fake_input_interface) && fakeInput == nullptr &&
            global.version >= kFakeInputAbsoluteVersion) {
            fakeInput = global.bind<org_kde_kwin_fake_input>(org_kde_kwin_fake_input_interface,
                                                             kFakeInputVersion);
            org_kde_kwin_fake_input_authenticate(fakeInput, "Velmora",
                                                 "moves the pointer at each page switch");
        } else if (global.is(wl_seat_interface) && seat == nullptr) {
            seat = global.bind<wl_seat>(wl_seat_interface, kSeatVersion);
        } else if (global.is(wl_output_interface)) {
            Output& output = outputs.emplace_back();
            output.output = global.bind<wl_output>(wl_output_interface, kOutputVersion);
            wl_output_add_listener(output.output, &kOutputListener, &output);
        } else if (global.is(zwlr_virtual_pointer_manager_v1_interface)) {
            pointerManager = global.bind<zwlr_virtual_pointer_manager_v1>(
                zwlr_virtual_pointer_manager_v1_interface, kVirtualPointerManagerVersion);
        } else if (global.is(zwlr_foreign_toplevel_manager_v1_interface)) {
            toplevelManager = global.bind<zwlr_foreign_toplevel_manager_v1>(
                zwlr_foreign_toplevel_manager_v1_interface, kToplevelManagerVersion);
            zwlr_foreign_toplevel_manager_v1_add_listener(toplevelManager,
                                                          &kToplevelManagerListener, this);
        }
    }

    // An output unplugged while running is left in the layout: its wl_output
    // stays bound until the connection ends.
    static void outputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                               std::int32_t, std::int32_t, const char*, const char*,
                               std::int32_t transform) {
        auto* output = static_cast<Output*>(data);
        output->x = x;
        output->y = y;
        output->transform = transform;
    }

    static void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                           std::int32_t height, std::int32_t) {
        if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
            auto* output = static_cast<Output*>(data);
            output->modeWidth = width;
            output->modeHeight = height;
        }
    }

    static void outputDone(void*, wl_output*) {}

    static void outputScale(void* data, wl_output*, std::int32_t factor) {
        static_cast<Output*>(data)->scale = std::max(factor, 1);
    }

    static void toplevelAdded(void* data, zwlr_foreign_toplevel_manager_v1*,
                              zwlr_foreign_toplevel_handle_v1* handle) {
        auto* self = static_cast<Connection*>(data);
        Toplevel& toplevel = self->toplevels.emplace_back();
        toplevel.handle = handle;
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener, self);
    }

    static void managerFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
        auto* self = static_cast<Connection*>(data);
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        self->toplevelManager = nullptr;
    }

    Toplevel* toplevelOf(zwlr_foreign_toplevel_handle_v1* handle) {
        const auto found = std::find_if(toplevels.begin(), toplevels.end(),
                                        [&](const Toplevel& t) { return t.handle == handle; });
        return found == toplevels.end() ? nullptr : &*found;
    }

    static void toplevelTitle(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}

    static void toplevelAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle,
                              const char* appId) {
        if (Toplevel* toplevel = static_cast<Connection*>(data)->toplevelOf(handle)) {
            toplevel->appId = appId;
        }
    }

    static void toplevelClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
        auto* self = static_cast<Connection*>(data);
        self->toplevels.remove_if([&](const Toplevel& t) { return t.handle == handle; });
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    }

    static void toplevelOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void toplevelState(void*, zwlr_foreign_toplevel_handle_v1*, wl_array*) {}
    static void toplevelDone(void*, zwlr_foreign_toplevel_handle_v1*) {}
    static void toplevelParent(void*, zwlr_foreign_toplevel_handle_v1*,
                               zwlr_foreign_toplevel_handle_v1*) {}

    static constexpr wl_output_listener kOutputListener{outputGeometry, outputMode, outputDone,
                                                        outputScale};
    static constexpr zwlr_foreign_toplevel_manager_v1_listener kToplevelManagerListener{
        toplevelAdded, managerFinished};
    static constexpr zwlr_foreign_toplevel_handle_v1_listener kToplevelListener{
        toplevelTitle, toplevelAppId, toplevelOutput, toplevelOutput,
        toplevelState, toplevelDone,  toplevelClosed, toplevelParent};
};

WaylandUserInput::WaylandUserInput(std::string browserAppId)
    : browserAppId_(std::move(browserAppId)), connection_(std::make_unique<Connection>()) {}

WaylandUserInput::~WaylandUserInput() = default;

bool WaylandUserInput::movesPointer() const {
    return connection_->alive() &&
           (connection_->pointer != nullptr || connection_->fakeInput != nullptr) &&
           connection_->layout().width > 0;
}

bool WaylandUserInput::activatesWindows() const {
    return connection_->alive() &&
           ((connection_->toplevelManager != nullptr && connection_->seat != nullptr) ||
            connection_->plasmaWindows.bound());
}

std::string WaylandUserInput::missingPointer() const {
    if (movesPointer()) {
        return {};
    }
    if (connection_->kwin) {
        return "KWin lets this program not move the pointer, so page switches sweep no pointer: "
               "it offers its fake input only to a program whose installed desktop entry names "
               "org_kde_kwin_fake_input (see the README)";
    }
    return "this desktop offers no way to move the pointer, so page switches sweep no pointer";
}

std::string WaylandUserInput::missingRaise() const {
    if (activatesWindows()) {
        return {};
    }
    if (connection_->kwin) {
        return "KWin lets this program not raise the browser: it offers its window management "
               "only to a program whose installed desktop entry names "
               "org_kde_plasma_window_management (see the README)";
    }
    return "this desktop offers no way to raise the browser";
}

std::optional<ScreenPoint> WaylandUserInput::pointerPlace() {
    if (!movesPointer()) {
        return std::nullopt;
    }
    return connection_->lastPosition;
}

void WaylandUserInput::movePointer(std::int32_t x, std::int32_t y) {
    if (!movesPointer()) {
        return;
    }
    const LayoutBox box = connection_->layout();
    const ScreenPoint kept{std::clamp(x, box.x, box.x + box.width - 1),
                           std::clamp(y, box.y, box.y + box.height - 1)};
    connection_->lastPosition = kept;
    if (connection_->pointer == nullptr) {
        org_kde_kwin_fake_input_pointer_motion_absolute(
            connection_->fakeInput, wl_fixed_from_int(kept.x), wl_fixed_from_int(kept.y));
        return;
    }
    zwlr_virtual_pointer_v1_motion_absolute(
        connection_->pointer, nowMilliseconds(), static_cast<std::uint32_t>(kept.x - box.x),
        static_cast<std::uint32_t>(kept.y - box.y), static_cast<std::uint32_t>(box.width),
        static_cast<std::uint32_t>(box.height));
    zwlr_virtual_pointer_v1_frame(connection_->pointer);
}

void WaylandUserInput::flush() {
    // Window news must not pile up between two activations.
    connection_->link.handleWaitingEvents();
}

bool WaylandUserInput::bringWindowToFront(std::uint32_t) {
    return false;
}

bool WaylandUserInput::bringBrowserToFront(std::int64_t processId) {
    // No process, no browser: nothing of ours to raise.
    return processId > 0 && activate(processId);
}

bool WaylandUserInput::activate(std::int64_t processId) {
    if (!activatesWindows()) {
        return false;
    }
    // Brings in windows that opened since the last look.
    connection_->link.roundtrip();
    if (connection_->plasmaWindows.bound()) {
        const bool found = connection_->plasmaWindows.activate(processId, browserAppId_);
        wl_display_flush(connection_->link.display());
        return found;
    }
    const auto& toplevels = connection_->toplevels;
    const auto chosen = std::find_if(toplevels.begin(), toplevels.end(), [&](const Toplevel& t) {
        return sameAppId(t.appId, browserAppId_);
    });
    if (chosen == toplevels.end() || connection_->toplevelManager == nullptr) {
        return false;
    }
    zwlr_foreign_toplevel_handle_v1_activate(chosen->handle, connection_->seat);
    wl_display_flush(connection_->link.display());
    return true;
}

}  // namespace velmora::wayland
