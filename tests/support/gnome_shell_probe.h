#pragma once

// Asks a running GNOME Shell how things are, for integration tests on a
// GNOME desktop (scripts/with-display.sh --desktop gnome): it turns
// extensions on and off, and reads the shell's own view of the pointer and
// the focus through the tests' probe extension (tests/desktops/gnome-shell),
// which enable() turns on.

#include <QPoint>
#include <QString>
#include <QVector>

namespace velmora::test_support {

class GnomeShellProbe {
public:
    // Velmora's extension for the shell the tests run (GNOME 43).
    static inline const QString kVelmoraExtension = "velmora-legacy@velmora.org";

    // Turns the probe on; false when the shell refused.
    static bool enable();
    static bool setExtension(const QString& uuid, bool enabled);

    // Where the shell has the pointer; (-1, -1) when it did not say.
    static QPoint pointerPlace();
    // Every place the pointer took since the last call, each once.
    static QVector<QPoint> takePointerPath();
    // The process whose window has the focus; 0 when none.
    static qint64 focusedProcess();
    // Asks Velmora's extension to activate a window of process `pid`.
    static bool activateProcessWindow(qint64 pid);
};

}  // namespace velmora::test_support
