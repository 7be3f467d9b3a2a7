#pragma once

// Finds icons docked in an X11 tray host (an XEmbed tray such as trayer)
// and works them with the real pointer, for integration tests.
//
// An icon is known by the process that owns it: it is the viewable window of
// that process (by _NET_WM_PID) that the tray host has taken into a window
// of its own, with no window manager frame around it. Clicks and hovers go
// through xdotool, so they arrive as real pointer events, as a user's would.

#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

struct _XDisplay;

namespace velmora::test_support {

struct DockedIcon {
    unsigned long window = 0;  // the X window id
    QRect geometry;            // on the screen, in pixels
};

enum class MouseButton { Left = 1, Middle = 2, Right = 3 };

class TrayProbe {
public:
    // Connects to `display` (such as ":5"), or to $DISPLAY when it is empty.
    explicit TrayProbe(const QString& display = {});
    ~TrayProbe();
    TrayProbe(const TrayProbe&) = delete;
    TrayProbe& operator=(const TrayProbe&) = delete;

    bool connected() const { return display_ != nullptr; }
    // True while a tray host holds the tray selection of the first screen.
    bool trayHostPresent() const;

    // The icon that process `pid` has docked, as things are now.
    std::optional<DockedIcon> dockedIcon(qint64 pid) const;
    // Polls until the icon of `pid` is docked, letting this process's events
    // run meanwhile; empty when the deadline comes first.
    std::optional<DockedIcon> waitForDockedIcon(qint64 pid,
                                                std::chrono::milliseconds timeout) const;
    // Polls until `pid` has no docked icon; false when the deadline comes first.
    bool waitUntilUndocked(qint64 pid, std::chrono::milliseconds timeout) const;

    // Moves the pointer to the middle of the icon and clicks `button`
    // `count` times in a row (2 makes a double click). False when xdotool
    // could not do it.
    bool click(const DockedIcon& icon, MouseButton button, int count = 1) const;
    // Moves the pointer onto the icon, next to its middle, and leaves it there.
    bool hover(const DockedIcon& icon) const;

private:
    bool xdotool(const QStringList& arguments) const;

    QString displayName_;
    _XDisplay* display_ = nullptr;
    mutable int hovers_ = 0;
};

}  // namespace velmora::test_support
