#include "platform/linux_support/display_session.h"

#include <cstdlib>

namespace velmora::linux_support {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

DisplaySession displaySessionOf(const SessionEnvironment& environment) {
    const bool x11 = !environment.display.empty();
    const bool wayland = !environment.waylandDisplay.empty();
    // The session type settles it when its server is there: a Wayland
    // socket left in the environment of an X11 session is not the desktop.
    if (environment.sessionType == "x11" && x11) {
        return DisplaySession::X11;
    }
    if (wayland) {
        return DisplaySession::Wayland;
    }
    return x11 ? DisplaySession::X11 : DisplaySession::None;
}

DisplaySession currentDisplaySession() {
    return displaySessionOf(
        {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE")});
}

}  // namespace velmora::linux_support
