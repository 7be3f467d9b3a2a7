#include "support/tray_probe.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <vector>

// Xlib defines macros (Bool, Status, None) that Qt's headers must not see.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
// clang-format on

namespace velmora::test_support {

namespace {

constexpr int kXdotoolMilliseconds = 10000;
// Between the clicks of a double click; well inside the usual 400 ms.
constexpr int kClickGapMilliseconds = 80;

// Windows come and go while the tree is walked; a window that vanished
// between two requests is simply not an icon.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

std::optional<unsigned long> cardinalProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1) {
        value = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

bool hasProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                       &count, &remaining, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return type != None;
}

std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        result.assign(children, children + count);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return result;
}

class IconSearch {
public:
    IconSearch(Display* display, unsigned long pid)
        : display_(display),
          pid_(pid),
          pidAtom_(XInternAtom(display, "_NET_WM_PID", False)),
          wmStateAtom_(XInternAtom(display, "WM_STATE", False)) {}

    std::optional<DockedIcon> find() {
        const Window root = DefaultRootWindow(display_);
        // Children of the root are top-level windows, frames and pop-ups:
        // never docked icons.
        for (Window topLevel : childrenOf(display_, root)) {
            if (auto icon = findBelow(topLevel, root)) {
                return icon;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<DockedIcon> findBelow(Window parent, Window root) {
        const bool parentIsOurs = cardinalProperty(display_, parent, pidAtom_) == pid_;
        for (Window window : childrenOf(display_, parent)) {
            if (!parentIsOurs && isDockedIcon(window)) {
                return geometryOf(window, root);
            }
            if (auto icon = findBelow(window, root)) {
                return icon;
            }
        }
        return std::nullopt;
    }

    // Ours, shown, not managed by the window manager, inside someone else's window.
    bool isDockedIcon(Window window) {
        XWindowAttributes attributes;
        return cardinalProperty(display_, window, pidAtom_) == pid_ &&
               !hasProperty(display_, window, wmStateAtom_) &&
               XGetWindowAttributes(display_, window, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }

    std::optional<DockedIcon> geometryOf(Window window, Window root) {
        XWindowAttributes attributes;
        int x = 0;
        int y = 0;
        Window child = 0;
        if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
            XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child) == 0) {
            return std::nullopt;
        }
        return DockedIcon{window, QRect(x, y, attributes.width, attributes.height)};
    }

    Display* display_;
    unsigned long pid_;
    Atom pidAtom_;
    Atom wmStateAtom_;
};

}  // namespace

TrayProbe::TrayProbe(const QString& display) : displayName_(display) {
    XSetErrorHandler(ignoreXError);
    const QByteArray name = display.toLocal8Bit();
    display_ = XOpenDisplay(display.isEmpty() ? nullptr : name.constData());
}

TrayProbe::~TrayProbe() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool TrayProbe::trayHostPresent() const {
    if (display_ == nullptr) {
        return false;
    }
    const Atom selection = XInternAtom(display_, "_NET_SYSTEM_TRAY_S0", False);
    return XGetSelectionOwner(display_, selection) != None;
}

std::optional<DockedIcon> TrayProbe::dockedIcon(qint64 pid) const {
    if (display_ == nullptr) {
        return std::nullopt;
    }
    XSync(display_, False);
    return IconSearch(display_, static_cast<unsigned long>(pid)).find();
}

std::optional<DockedIcon> TrayProbe::waitForDockedIcon(qint64 pid,
                                                       std::chrono::milliseconds timeout) const {
    std::optional<DockedIcon> icon;
    const bool docked = QTest::qWaitFor([&] { return (icon = dockedIcon(pid)).has_value(); },
                                        static_cast<int>(timeout.count()));
    return docked ? icon : std::nullopt;
}

bool TrayProbe::waitUntilUndocked(qint64 pid, std::chrono::milliseconds timeout) const {
    return QTest::qWaitFor([&] { return !dockedIcon(pid).has_value(); },
                           static_cast<int>(timeout.count()));
}

bool TrayProbe::click(const DockedIcon& icon, MouseButton button, int count) const {
    // No --sync on the move: it waits for the pointer to move and hangs when
    // it is there already. The server runs the move and the clicks in order.
    const QPoint middle = icon.geometry.center();
    return xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click",
                    "--repeat", QString::number(count), "--delay",
                    QString::number(kClickGapMilliseconds),
                    QString::number(static_cast<int>(button))});
}

bool TrayProbe::hover(const DockedIcon& icon) const {
    // Qt merges a burst of pointer moves into one and drops a move to the
    // spot where it saw the pointer last, which after a click is the middle
    // of the icon. So the pointer rests next to the middle, on alternate
    // sides from one hover to the next.
    const int side = hovers_++ % 2 == 0 ? 1 : -1;
    const QPoint spot = icon.geometry.center() + QPoint(side, side);
    return xdotool({"mousemove", QString::number(spot.x()), QString::number(spot.y())});
}

bool TrayProbe::xdotool(const QStringList& arguments) const {
    QProcess process;
    if (!displayName_.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", displayName_);
        process.setProcessEnvironment(environment);
    }
    process.start("xdotool", arguments);
    // Let this process's events run meanwhile: the icon clicked may be ours.
    const bool finished = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; },
                                          kXdotoolMilliseconds);
    if (!finished) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace velmora::test_support
