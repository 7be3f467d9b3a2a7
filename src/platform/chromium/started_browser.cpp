#include "platform/chromium/started_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/browser_automation.h"
#include "platform/cdp/browser_driver.h"
#include "platform/chromium/pipe_transport.h"
#include "platform/failure.h"

namespace velmora::chromium {

namespace {

// A process group ended with SIGKILL is gone within moments; these bound
// the waits for it, should a process hang in the kernel.
constexpr auto kGroupEndDeadline = std::chrono::milliseconds(500);
constexpr auto kReapDeadline = std::chrono::milliseconds(500);
constexpr auto kTidyInterval = std::chrono::milliseconds(100);
// The browser reads commands from descriptor 3 and writes to 4.
constexpr int kBrowserReads = 3;
constexpr int kBrowserWrites = 4;
// Above the descriptors the child sets up, so dup2 never meets itself.
constexpr int kFirstSpareDescriptor = 10;

Failure cannotStart(const QString& why) {
    return Failure(kCannotCreateObject, "Cannot start the browser: " + why.toStdString());
}

}  // namespace

std::unique_ptr<StartedBrowser> StartedBrowser::start(const QString& program,
                                                      const QStringList& arguments,
                                                      std::unique_ptr<cdp::ProfileFolder> profile,
                                                      std::chrono::milliseconds timeout) {
    std::unique_ptr<StartedBrowser> started(new StartedBrowser(std::move(profile)));
    started->launch(program, arguments, timeout);
    return started;
}

StartedBrowser::StartedBrowser(std::unique_ptr<cdp::ProfileFolder> profile)
    : profile_(std::move(profile)) {
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    connect(&process_, &QProcess::finished, this, [this] {
        ended();
        if (!tidyUp()) {
            tidyTimer_.start();
        }
    });
    tidyTimer_.setInterval(kTidyInterval);
    connect(&tidyTimer_, &QTimer::timeout, this, [this] { tidyUp(); });
}

void StartedBrowser::launch(const QString& program, const QStringList& arguments,
                            std::chrono::milliseconds timeout) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw cannotStart(QStringLiteral("no pipe"));
    }
    const int browserEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, kFirstSpareDescriptor);
    ::close(ends[1]);
    line_ = std::make_unique<PipeTransport>(ends[0]);
    pipe_ = line_.get();
    if (browserEnd < 0) {
        throw cannotStart(QStringLiteral("no pipe"));
    }
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setChildProcessModifier([browserEnd] {
        // Runs in the child between fork and exec. A process group of its
        // own lets the browser's helpers be ended with it; dup2 clears
        // close-on-exec.
        setpgid(0, 0);
        dup2(browserEnd, kBrowserReads);
        dup2(browserEnd, kBrowserWrites);
    });
    process_.start();
    const bool started = process_.waitForStarted(static_cast<int>(timeout.count()));
    ::close(browserEnd);
    if (!started) {
        throw cannotStart(program + QStringLiteral(": ") + process_.errorString());
    }
    processId_ = process_.processId();
    group_ = ProcessGroup(static_cast<pid_t>(processId_));
}

std::unique_ptr<cdp::Transport> StartedBrowser::openLine(std::chrono::milliseconds) {
    // The pipe is open from the start.
    if (!line_) {
        throw cannotStart(QStringLiteral("the pipe is taken"));
    }
    return std::move(line_);
}

StartedBrowser::~StartedBrowser() {
    end(cdp::kCloseGrace);
}

void StartedBrowser::kill() {
    // A browser that does not answer may be stopped or spinning: only
    // SIGKILL is sure to end it. Its successor may start on the same
    // profile, so the group is waited for and the leader reaped here.
    if (process_.state() == QProcess::NotRunning) {
        group_.kill();
        return;
    }
    group_.killAndWait(kGroupEndDeadline);
    process_.kill();
    process_.waitForFinished(static_cast<int>(kReapDeadline.count()));
}

void StartedBrowser::end(std::chrono::milliseconds grace) {
    // From here the end is this function's: the process's own end must not
    // tidy up while helpers may still run.
    process_.disconnect(this);
    tidyTimer_.stop();
    // Nothing of a browser that never started writes into its folder.
    bool nothingRuns = processId_ == 0;
    if (process_.state() != QProcess::NotRunning) {
        pipe_->close();
        // Watched without being reaped, the leader keeps its group's number
        // ours to end, helpers and all, whether it closed in time or not.
        group_.waitForLeader(profile_->closeGrace(grace));
        nothingRuns = group_.killAndWait(kGroupEndDeadline);
        // The leader, should its group not have been followed.
        process_.kill();
        process_.waitForFinished(static_cast<int>(kReapDeadline.count()));
    }
    ended();
    if (nothingRuns) {
        tidyUp();
    } else {
        profile_->empty();
    }
}

void StartedBrowser::ended() {
    if (pipe_ != nullptr) {
        pipe_->close();
    }
    if (endedHandler_) {
        endedHandler_();
    }
    // Helpers could outlive a browser that was killed and write on into its
    // profile. Once the leader has been reaped the group's number may be
    // anyone's, and then the group is only forgotten.
    group_.kill();
}

bool StartedBrowser::tidyUp() {
    const bool tidy = profile_->remove();
    if (tidy) {
        tidyTimer_.stop();
    }
    return tidy;
}

}  // namespace velmora::chromium
