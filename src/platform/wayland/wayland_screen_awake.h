#pragma once

// The screen kept awake through a Wayland compositor's idle inhibitor, on
// its own connection to $WAYLAND_DISPLAY, for wlroots compositors (sway and
// its kin), whose idle timers (swayidle and the like) no session-bus service
// holds.
//   [x] zwp_idle_inhibit_manager_v1 on a surface of our own: one fully
//       transparent pixel in the overlay layer (zwlr_layer_shell_v1) that
//       takes no input, so it shows nothing, covers nothing and stays
//       "visible", which is what the compositor asks of an inhibiting
//       surface; it does not depend on the browser's window, so a browser
//       that is replaced keeps the screen held
//   [x] an inhibitor ends with the connection, so a program that ends in
//       any way gives the screen back
//   [ ] a surface the compositor closed while held (its output gone) is
//       made again only at the next hold; sway keeps honouring the
//       inhibitor of such a surface (its only output turned off and on)
//   [ ] anything on a compositor without both protocols (GNOME, KDE: those
//       are asked through the session bus first); then it is not offered

#include <memory>
#include <string>

#include "platform/support/screen_awake_way.h"

namespace velmora::wayland {

class WaylandScreenAwake : public ScreenAwakeWay {
public:
    WaylandScreenAwake();
    ~WaylandScreenAwake() override;
    WaylandScreenAwake(const WaylandScreenAwake&) = delete;
    WaylandScreenAwake& operator=(const WaylandScreenAwake&) = delete;

    std::string name() const override {
        return "the Wayland compositor's idle inhibitor (zwp_idle_inhibit_manager_v1)";
    }
    bool inhibit() override;
    void uninhibit() override;

private:
    struct Connection;
    struct Hold;

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Hold> hold_;
};

}  // namespace velmora::wayland
