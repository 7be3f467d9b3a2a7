#pragma once

// The compositor's idle timer as a wall's screen blanker sees it, for
// integration tests on a sway desktop: swayidle, on the test's
// $WAYLAND_DISPLAY, with one timeout. It writes when the session went idle
// (where a real setup would turn the outputs off) and when it came back.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace velmora::test_support {

class IdleWatch {
public:
    explicit IdleWatch(int timeoutSeconds);
    ~IdleWatch();
    IdleWatch(const IdleWatch&) = delete;
    IdleWatch& operator=(const IdleWatch&) = delete;

    // Whether swayidle runs.
    bool watching() const { return swayidle_.state() == QProcess::Running; }
    // "idle" and "active" in the order they came.
    QStringList changes() const;
    // How many times the session went idle so far.
    qsizetype idleCount() const { return changes().count("idle"); }

private:
    QTemporaryDir folder_;
    QProcess swayidle_;
};

}  // namespace velmora::test_support
