#include "platform/linux_support/event_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace velmora::linux_support {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeout);
    // The deadline's own timer event wakes the wait when nothing else does.
    while (!done() && deadline.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

}  // namespace velmora::linux_support
