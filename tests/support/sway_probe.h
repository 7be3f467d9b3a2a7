#pragma once

// Asks a running sway how things are, for integration tests on a sway
// desktop (scripts/with-display.sh --desktop sway): the focused window
// (swaymsg -t get_tree), the screen and the pointer drawn on it (grim), and
// real clicks through the compositor's own seat.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::test_support {

struct SwayWindow {
    QString appId;  // the Wayland app id, or the X class for an Xwayland window
    QString name;   // the title
};

class SwayProbe {
public:
    // The window that has the focus, if any.
    static std::optional<SwayWindow> focusedWindow();
    // The titles of all windows sway manages.
    static QStringList windowNames();

    // The whole layout as the compositor shows it, with or without the
    // pointer drawn; null when grim failed.
    static QImage screenshot(bool withPointer);
    // The top left of the pointer as drawn within `area` of the screen: the
    // white and black of its arrow on the plain background there. Empty
    // when none is drawn.
    static std::optional<QPoint> pointerOnScreen(const QRect& area);

    // Moves the seat's pointer to `point` and clicks `button` (1 left, 3 right).
    static bool click(const QPoint& point, int button);
};

}  // namespace velmora::test_support
