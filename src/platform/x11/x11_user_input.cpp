#include "platform/x11/x11_user_input.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <limits>

namespace velmora::x11 {

namespace {

// X11 carries coordinates in 16 bits; saturating keeps a far-off position
// on its side of the screen instead of wrapping it round to the other.
int saturate16(std::int32_t value) {
    return std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                    std::numeric_limits<std::int16_t>::max());
}

// A source indication of 2 says the request comes from a pager or similar
// tool acting for the user, which window managers honour at once.
constexpr long kSourceIsUserTool = 2;

// The items of a window property of the given type and format; none when
// the window has no such property.
template <typename Item>
std::vector<Item> property(Display* display, Window window, const char* name, Atom type,
                           int format) {
    std::vector<Item> items;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 16, False,
                           type, &actualType, &actualFormat, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
        if (actualType == type && actualFormat == format) {
            const auto* first = reinterpret_cast<const Item*>(data);
            items.assign(first, first + count);
        }
        XFree(data);
    }
    return items;
}

}  // namespace

X11UserInput::X11UserInput() : display_(XOpenDisplay(nullptr)) {}

X11UserInput::~X11UserInput() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

std::optional<ScreenPoint> X11UserInput::pointerPlace() {
    if (display_ == nullptr) {
        return std::nullopt;
    }
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY,
                       &windowX, &windowY, &buttons)) {
        return std::nullopt;
    }
    return ScreenPoint{rootX, rootY};
}

void X11UserInput::movePointer(std::int32_t x, std::int32_t y) {
    if (display_ != nullptr) {
        XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, saturate16(x),
                     saturate16(y));
    }
}

void X11UserInput::flush() {
    if (display_ != nullptr) {
        XFlush(display_);
    }
}

std::vector<unsigned long> X11UserInput::clientWindows() const {
    // Xlib hands 32-bit properties back as longs.
    return property<unsigned long>(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST",
                                   XA_WINDOW, 32);
}

void X11UserInput::activate(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kSourceIsUserTool;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
}

bool X11UserInput::bringWindowToFront(std::uint32_t handle) {
    if (display_ == nullptr) {
        return false;
    }
    const auto windows = clientWindows();
    if (std::find(windows.begin(), windows.end(), handle) == windows.end()) {
        return false;
    }
    activate(handle);
    return true;
}

bool X11UserInput::bringBrowserToFront(std::int64_t processId) {
    if (display_ == nullptr || processId <= 0) {
        return false;
    }
    for (const auto window : clientWindows()) {
        const auto owner =
            property<unsigned long>(display_, window, "_NET_WM_PID", XA_CARDINAL, 32);
        if (!owner.empty() && static_cast<std::int64_t>(owner.front()) == processId) {
            activate(window);
            return true;
        }
    }
    return false;
}

}  // namespace velmora::x11
