#pragma once

// Wayland backend of UserInput, on its own connection to $WAYLAND_DISPLAY,
// for wlroots compositors (sway and its kin) and KWin (KDE Plasma 5.27 and
// later).
// Implements:
//   [x] move the pointer through zwlr_virtual_pointer_v1, or KWin's
//       org_kde_kwin_fake_input (version 3 and later, authenticated first):
//       absolute moves, kept on the whole output layout as the compositor
//       would; moves wait in the connection's buffer until flush(), so a
//       sweep is one burst
//   [x] read the pointer: where this backend put it last
//   [x] raise the driven browser's window through
//       zwlr_foreign_toplevel_manager_v1, the toplevel matched by its app id,
//       or KWin's org_kde_plasma_window_management, the window matched by
//       its process, else by its app id
//   [x] say why a step is missing, naming KWin's desktop entry rule there
//   [ ] see pointer moves made by the user or by others (Wayland lets no
//       client read the pointer)
//   [ ] raise a window by its handle
//   [ ] anything on a compositor that offers none of these protocols
//       (GNOME, weston, or KWin without Velmora's desktop entry): every
//       call does nothing and reports failure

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
    // Why the pointer cannot be moved, or the browser not raised, here, in
    // a few words for the log; empty when it can.
    std::string missingPointer() const;
    std::string missingRaise() const;

    std::optional<ScreenPoint> pointerPlace() override;
    void movePointer(std::int32_t x, std::int32_t y) override;
    void flush() override;
    bool bringWindowToFront(std::uint32_t handle) override;
    // The wlroots window protocol does not say which process a window
    // belongs to, so there the driven browser's windows are found by their
    // app id.
    bool bringBrowserToFront(std::int64_t processId) override;

private:
    struct Connection;

    // Activates the browser's first window.
    bool activate(std::int64_t processId);

    std::string browserAppId_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace velmora::wayland
