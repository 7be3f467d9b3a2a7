#pragma once

// Finds velmora's icon in a StatusNotifier host's panel (such as
// xfce4-panel's notification area) and reads the menu the icon exports,
// for integration tests on the display and session bus they run on.
//
// The host draws the icon itself, inside its own window, so the icon is
// found by its pictures: the globe's ocean and its lit band, looked for on
// the screen within the host's top-level windows.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::test_support {

// Where the icon is drawn within `image` (of the screen or a part of it),
// or empty.
std::optional<QRect> iconIn(const QImage& image);

// The X window's place on the screen, as xdotool reports it; empty when
// the window is gone.
QRect windowGeometry(const QString& window);

class StatusNotifierProbe {
public:
    // `hostClass` is the WM_CLASS of the host's panel windows.
    explicit StatusNotifierProbe(QString hostClass) : hostClass_(std::move(hostClass)) {}

    // Where the icon is drawn now, or empty.
    std::optional<QRect> iconOnScreen() const;

    // The StatusNotifier items registered with the watcher ("service/path").
    static QStringList registeredItems();
    // The labels of the top entries of the menu that the item of process
    // `pid` exports, in order; empty when it exports none.
    static QStringList exportedMenuLabels(qint64 pid);

private:
    QString hostClass_;
};

}  // namespace velmora::test_support
