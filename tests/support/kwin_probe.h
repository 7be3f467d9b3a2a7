#pragma once

// Watches a running KWin, for integration tests on a KWin desktop
// (scripts/with-display.sh --desktop kwin): a KWin script of the test's own
// prints every place the compositor's pointer takes and every window it
// activates into the compositor's log ($KWIN_LOG), which this reads.

#include <QPoint>
#include <QString>
#include <QVector>

namespace velmora::test_support {

struct KWinActivation {
    qint64 processId = 0;
    QString windowClass;  // the app id of a Wayland window
    QString caption;
};

class KWinProbe {
public:
    // Loads the script once per KWin; what the log held before is not read.
    KWinProbe();

    // Every place the pointer took since, in order.
    QVector<QPoint> pointerPlaces() const;
    // Every window activated since, in order.
    QVector<KWinActivation> activations() const;

private:
    QStringList linesSince(const QString& kind) const;

    QString log_;
    qint64 start_ = 0;
};

}  // namespace velmora::test_support
