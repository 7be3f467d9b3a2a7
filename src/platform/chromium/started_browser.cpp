#include "platform/chromium/started_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "platform/failure.h"
#include "platform/chromium/pipe_transport.h"
#include "platform/chromium/process_program.h"

namespace velmora::chromium {

namespace {

constexpr auto kAnswerTimeout = std::chrono::seconds(10);
constexpr auto kEndGrace = std::chrono::seconds(5);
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

QString StartedBrowser::findProgram() {
    for (const char* name :
         {"chromium", "chromium-browser", "google-chrome-stable", "google-chrome"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) {
            return program;
        }
    }
    return {};
}

QStringList StartedBrowser::arguments(const QString& profileFolder) {
    QStringList arguments = {
        QStringLiteral("--remote-debugging-pipe"),
        QStringLiteral("--user-data-dir=") + profileFolder,
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
    };
    // Chromium refuses to run as root inside its sandbox.
    if (geteuid() == 0) {
        arguments << QStringLiteral("--no-sandbox") << QStringLiteral("--test-type");
    }
    return arguments;
}

std::unique_ptr<StartedBrowser> StartedBrowser::start(std::chrono::milliseconds timeout) {
    const QString program = findProgram();
    if (program.isEmpty()) {
        throw cannotStart(QStringLiteral(
            "none of chromium, chromium-browser, google-chrome-stable, google-chrome is on PATH"));
    }
    // mkdtemp makes the folder readable by its owner only (mode 0700).
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/velmora-profile-XXXXXX"));
    if (!profile.isValid()) {
        throw cannotStart(QStringLiteral("no profile folder: ") + profile.errorString());
    }
    profile.setAutoRemove(false);
    std::unique_ptr<StartedBrowser> started(new StartedBrowser(program, profile.path()));
    started->launch(program, timeout);
    return started;
}

StartedBrowser::StartedBrowser(const QString& program, const QString& profileFolder)
    : profileFolder_(profileFolder) {
    process_.setProgram(program);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.setArguments(arguments(profileFolder));
    connect(&process_, &QProcess::finished, this, &StartedBrowser::ended);
    tidyTimer_.setInterval(kTidyInterval);
    connect(&tidyTimer_, &QTimer::timeout, this, [this] { tidyUp(); });
}

void StartedBrowser::launch(const QString& program, std::chrono::milliseconds timeout) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw cannotStart(QStringLiteral("no pipe"));
    }
    const int browserEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, kFirstSpareDescriptor);
    ::close(ends[1]);
    pipe_ = new PipeTransport(ends[0]);
    std::unique_ptr<cdp::Transport> transport(pipe_);
    if (browserEnd < 0) {
        throw cannotStart(QStringLiteral("no pipe"));
    }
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

    auto connection = cdp::Connection::create(std::move(transport), timeout);
    browser_ = cdp::RemoteBrowser::create(connection, programOfProcess);
    browser_->start();
    firstWindow_ = browser_->firstWindow(timeout);
    connection->setAnswerTimeout(kAnswerTimeout);
}

StartedBrowser::~StartedBrowser() {
    end(kEndGrace);
    process_.disconnect(this);
}

void StartedBrowser::end(std::chrono::milliseconds grace) {
    if (process_.state() != QProcess::NotRunning) {
        if (browser_) {
            pipe_->close();
        }
        if (!process_.waitForFinished(static_cast<int>(grace.count()))) {
            process_.kill();
            process_.waitForFinished(-1);
        }
    }
    ended();
    // The helpers die within moments of their SIGKILL; the folder goes
    // once none of them writes to it any more.
    QDeadlineTimer deadline(kEndGrace);
    while (!tidyUp() && !deadline.hasExpired()) {
        QThread::msleep(kTidyInterval.count());
    }
}

void StartedBrowser::ended() {
    if (browser_) {
        pipe_->close();
        browser_->goneAway();
    }
    // The browser's helper processes share its process group and would
    // outlive a browser that was killed, writing on into its profile.
    if (processId_ > 0) {
        kill(-static_cast<pid_t>(processId_), SIGKILL);
    }
    if (!tidyUp()) {
        tidyTimer_.start();
    }
}

bool StartedBrowser::tidyUp() {
    QDir(profileFolder_).removeRecursively();
    const bool tidy = !QFileInfo::exists(profileFolder_);
    if (tidy) {
        tidyTimer_.stop();
    }
    return tidy;
}

}  // namespace velmora::chromium
