#include "platform/wayland/plasma_windows.h"

#include <wayland-client.h>

#include <algorithm>

#include "plasma-window-management-client.h"
#include "platform/wayland/app_id.h"
#include "platform/wayland/wayland_connection.h"

namespace velmora::wayland {

namespace {

// The newest version whose events this class listens to, and the oldest
// it speaks: windows named by their uuid (KWin 5.22 and later).
constexpr std::uint32_t kManagementVersion = 16;
constexpr std::uint32_t kOldestVersion = 13;

using Window = PlasmaWindows::Window;

void appIdChanged(void* data, org_kde_plasma_window*, const char* appId) {
    static_cast<Window*>(data)->appId = appId;
}
void pidChanged(void* data, org_kde_plasma_window*, std::uint32_t pid) {
    static_cast<Window*>(data)->processId = pid;
}
void unmapped(void* data, org_kde_plasma_window*) {
    // The window is gone; it can no longer be chosen.
    auto* window = static_cast<Window*>(data);
    window->processId = 0;
    window->appId.clear();
}
void text(void*, org_kde_plasma_window*, const char*) {}
void number(void*, org_kde_plasma_window*, std::uint32_t) {}
void signedNumber(void*, org_kde_plasma_window*, std::int32_t) {}
void nothing(void*, org_kde_plasma_window*) {}
void parentWindow(void*, org_kde_plasma_window*, org_kde_plasma_window*) {}
void geometry(void*, org_kde_plasma_window*, std::int32_t, std::int32_t, std::uint32_t,
              std::uint32_t) {}
void applicationMenu(void*, org_kde_plasma_window*, const char*, const char*) {}

constexpr org_kde_plasma_window_listener kWindowListener{
    .title_changed = text,
    .app_id_changed = appIdChanged,
    .state_changed = number,
    .virtual_desktop_changed = signedNumber,
    .themed_icon_name_changed = text,
    .unmapped = unmapped,
    .initial_state = nothing,
    .parent_window = parentWindow,
    .geometry = geometry,
    .icon_changed = nothing,
    .pid_changed = pidChanged,
    .virtual_desktop_entered = text,
    .virtual_desktop_left = text,
    .application_menu = applicationMenu,
    .activity_entered = text,
    .activity_left = text,
    .resource_name_changed = text,
};

void showDesktopChanged(void*, org_kde_plasma_window_management*, std::uint32_t) {}
void stackingOrderChanged(void*, org_kde_plasma_window_management*, wl_array*) {}
void stackingOrderUuidChanged(void*, org_kde_plasma_window_management*, const char*) {}

}  // namespace

PlasmaWindows::~PlasmaWindows() {
    for (Window& window : windows_) {
        org_kde_plasma_window_destroy(window.window);
    }
    if (management_ != nullptr) {
        org_kde_plasma_window_management_destroy(management_);
    }
}

bool PlasmaWindows::offered(const WaylandGlobal& global) {
    if (!global.is(org_kde_plasma_window_management_interface) || management_ != nullptr ||
        global.version < kOldestVersion) {
        return false;
    }
    management_ = global.bind<org_kde_plasma_window_management>(
        org_kde_plasma_window_management_interface, kManagementVersion);
    static constexpr org_kde_plasma_window_management_listener kListener{
        .show_desktop_changed = showDesktopChanged,
        // The same window again, by a number that newer versions retire.
        .window = [](void*, org_kde_plasma_window_management*, std::uint32_t) {},
        .stacking_order_changed = stackingOrderChanged,
        .stacking_order_uuid_changed = stackingOrderUuidChanged,
        .window_with_uuid = windowWithUuidAdded,
    };
    org_kde_plasma_window_management_add_listener(management_, &kListener, this);
    return true;
}

void PlasmaWindows::windowWithUuidAdded(void* data, org_kde_plasma_window_management* management,
                                        std::uint32_t, const char* uuid) {
    static_cast<PlasmaWindows*>(data)->add(
        org_kde_plasma_window_management_get_window_by_uuid(management, uuid));
}

void PlasmaWindows::add(org_kde_plasma_window* window) {
    // A window KWin no longer shows is dropped when the next one comes.
    windows_.remove_if([](const Window& known) {
        if (known.processId == 0 && known.appId.empty()) {
            org_kde_plasma_window_destroy(known.window);
            return true;
        }
        return false;
    });
    Window& added = windows_.emplace_back();
    added.window = window;
    org_kde_plasma_window_add_listener(window, &kWindowListener, &added);
}

bool PlasmaWindows::activate(std::int64_t processId, const std::string& appId) {
    auto chosen = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) {
        return processId > 0 && w.processId == processId;
    });
    if (chosen == windows_.end()) {
        chosen = std::find_if(windows_.begin(), windows_.end(),
                              [&](const Window& w) { return sameAppId(w.appId, appId); });
    }
    if (chosen == windows_.end()) {
        return false;
    }
    org_kde_plasma_window_set_state(chosen->window, ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE,
                                    ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE);
    return true;
}

}  // namespace velmora::wayland
