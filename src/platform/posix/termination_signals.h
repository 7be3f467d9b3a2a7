#pragma once

// SIGTERM, SIGINT and SIGHUP for a Qt program.
// Implements:
//   [x] the three signals turned into a call on the Qt event loop, by a
//       pipe that the signal handler writes one byte to and a
//       QSocketNotifier that reads it, so the handler itself does nothing
//       but write()
//   [ ] handle any other signal, or more than one instance per process

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace velmora::posix {

class TerminationSignals : public QObject {
public:
    // `onSignal` runs on the event loop's thread after any of the signals.
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace velmora::posix
