#pragma once

// Linux backend of a launched browser: a Chromium-family browser that
// Velmora started and owns, with its process group, its profile folder and
// its DevTools pipe.
// Implements:
//   [x] starting the browser with no shell and no port: the pipe on its
//       descriptors 3 and 4, in a process group of its own
//   [x] noticing its end however it comes (quit, crash, kill)
//   [x] ending a browser that stopped answering at once, with its group
//   [x] ending it on request: hanging up the pipe, which asks it to close,
//       a grace to do so, then the whole group ended and waited for
//   [x] removing a temporary profile folder once the helpers have let go
//       of it, its owner lock last, so that a folder a helper still held is
//       left for the next start's sweep; a kept one is left as it is, its
//       lock let go only once the browser has gone
//   [ ] keep the browser after Velmora

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/cdp/browser_launcher.h"
#include "platform/cdp/profile_folder.h"
#include "platform/chromium/process_group.h"

namespace velmora::chromium {

class PipeTransport;

class StartedBrowser : public QObject, public cdp::LaunchedBrowser {
    Q_OBJECT

public:
    // Starts `program` with `arguments` on `profile`, and waits up to
    // `timeout` for its process to start. Throws Failure when it cannot.
    static std::unique_ptr<StartedBrowser> start(const QString& program,
                                                 const QStringList& arguments,
                                                 std::unique_ptr<cdp::ProfileFolder> profile,
                                                 std::chrono::milliseconds timeout);
    ~StartedBrowser() override;

    std::unique_ptr<cdp::Transport> openLine(std::chrono::milliseconds timeout) override;
    std::int64_t processId() const override { return processId_; }
    bool hasEnded() const override { return process_.state() == QProcess::NotRunning; }
    void onEnded(std::function<void()> handler) override { endedHandler_ = std::move(handler); }
    std::string profileFolder() const override { return profile_->path(); }

    void kill() override;
    void end(std::chrono::milliseconds grace) override;
    bool tidyUp() override;

private:
    explicit StartedBrowser(std::unique_ptr<cdp::ProfileFolder> profile);
    void launch(const QString& program, const QStringList& arguments,
                std::chrono::milliseconds timeout);
    void ended();

    QProcess process_;
    std::unique_ptr<cdp::ProfileFolder> profile_;
    qint64 processId_ = 0;
    ProcessGroup group_;
    // Ours until openLine() hands it over; the pipe itself until the
    // browser has gone, as the driver ends its line before this.
    std::unique_ptr<PipeTransport> line_;
    PipeTransport* pipe_ = nullptr;
    std::function<void()> endedHandler_;
    // Retries removing the profile folder until the helpers have let go.
    QTimer tidyTimer_;
};

}  // namespace velmora::chromium
