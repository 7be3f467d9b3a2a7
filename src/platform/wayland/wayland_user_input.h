#pragma once

// Wayland backend of UserInput, on its own connection to $WAYLAND_DISPLAY,
// for wlroots compositors (sway and its kin).
//
// Implements: moving the pointer through zwlr_virtual_pointer_v1 (absolute
// moves over the whole output layout; moves wait in the connection's buffer
// until flush(), so a sweep is one burst); bringing the browser's window to
// the front through zwlr_foreign_toplevel_manager_v1, matched by its app
// id. Reading the pointer gives where this
// backend put it last.
// Does not: see pointer moves made by the user or by others (Wayland lets no
// client read the pointer), place the pointer off the layout (positions are
// kept on it, as the compositor would), bring windows to the front by
// handle, or do anything where the compositor offers neither protocol
// (GNOME, weston): then every call does nothing and reports failure.

#include <memory>
#include <string>

#include "platform/user_input.h"

namespace velmora::wayland {

class WaylandUserInput : public UserInput {
public:
    // `browserAppId` names the driven browser's windows, as the compositor
    // knows them (such as "chromium"); compared without regard to case.
    explicit WaylandUserInput(std::string browserAppId);
    ~WaylandUserInput() override;
    WaylandUserInput(const WaylandUserInput&) = delete;
    WaylandUserInput& operator=(const WaylandUserInput&) = delete;

    // Whether the compositor offers the pointer and the window protocol.
    bool movesPointer() const;
    bool activatesWindows() const;

    bool cursorPos(ScreenPoint& point) override;
    void setCursorPos(std::int32_t x, std::int32_t y) override;
    void flush() override;
    bool setForegroundWindow(std::uint32_t handle) override;
    // The window protocol does not say which process a window belongs to,
    // so the driven browser's windows are found by their app id.
    bool activateProcessWindow(std::int64_t processId) override;

private:
    struct Connection;

    // Activates the first window with the browser's app id.
    bool activate();

    std::string browserAppId_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace velmora::wayland
