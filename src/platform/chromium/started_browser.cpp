#include "platform/chromium/started_browser.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <iostream>

#include "platform/chromium/pipe_transport.h"
#include "platform/chromium/process_program.h"
#include "platform/chromium/shell_words.h"
#include "platform/failure.h"
#include "platform/posix/display_session.h"

namespace velmora::chromium {

namespace {

constexpr auto kAnswerTimeout = std::chrono::seconds(10);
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
constexpr const char* kProfilePrefix = "velmora-profile-";
// In the profile folder: locked by the Velmora that owns the folder.
const QString kOwnerLockName = QStringLiteral("velmora.lock");

// Where the user hands extra switches to the browsers started here.
constexpr const char* kExtraSwitchesVariable = "VELMORA_BROWSER_ARGS";

// The user's extra switches, split as a shell would; a value that does not
// split is reported once and left out.
QStringList extraSwitches() {
    const std::string value = qEnvironmentVariable(kExtraSwitchesVariable).toStdString();
    const auto words = shellWords(value);
    if (!words) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            std::cerr << "velmora: " << kExtraSwitchesVariable
                      << " is left out: a quote is left open or it ends in a backslash\n";
        }
        return {};
    }
    QStringList switches;
    for (const auto& word : *words) {
        switches << QString::fromStdString(word);
    }
    return switches;
}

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
        // Nothing may cover the page on a wall nobody tends.
        QStringLiteral("--noerrdialogs"),
        QStringLiteral("--disable-session-crashed-bubble"),
        QStringLiteral("--disable-features=Translate"),
        QStringLiteral("--no-default-browser-check"),
    };
    // On the session's own display server: Chromium would otherwise run on
    // Xwayland under a Wayland compositor.
    if (posix::currentDisplaySession() == posix::DisplaySession::Wayland) {
        arguments << QStringLiteral("--ozone-platform=wayland");
    }
    // Chromium refuses to run as root inside its sandbox.
    if (geteuid() == 0) {
        arguments << QStringLiteral("--no-sandbox") << QStringLiteral("--test-type");
    }
    return arguments + extraSwitches();
}

void StartedBrowser::removeAbandonedProfiles() {
    const QDir temporary(QDir::tempPath());
    const QStringList names = temporary.entryList({QString(kProfilePrefix) + QStringLiteral("*")},
                                                  QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString folder = temporary.filePath(name);
        struct stat status {};
        if (lstat(QFile::encodeName(folder).constData(), &status) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
            continue;
        }
        // A folder without the lock is left alone: it may be one that
        // another Velmora has only just made.
        const int lock = open(QFile::encodeName(folder + '/' + kOwnerLockName).constData(),
                              O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (lock < 0) {
            continue;
        }
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
            QDir(folder).removeRecursively();
        }
        ::close(lock);
    }
}

std::unique_ptr<StartedBrowser> StartedBrowser::create() {
    const QString program = findProgram();
    if (program.isEmpty()) {
        throw cannotStart(QStringLiteral(
            "none of chromium, chromium-browser, google-chrome-stable, google-chrome is on PATH"));
    }
    // mkdtemp makes the folder readable by its owner only (mode 0700).
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/") + kProfilePrefix +
                          QStringLiteral("XXXXXX"));
    if (!profile.isValid()) {
        throw cannotStart(QStringLiteral("no profile folder: ") + profile.errorString());
    }
    // The lock goes when this process does, however it ends: a folder whose
    // lock is free has lost its owner.
    const int lock = open(QFile::encodeName(profile.path() + '/' + kOwnerLockName).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if (lock >= 0) {
            ::close(lock);
        }
        throw cannotStart(QStringLiteral("cannot lock the profile folder"));
    }
    profile.setAutoRemove(false);
    return std::unique_ptr<StartedBrowser>(new StartedBrowser(program, profile.path(), lock));
}

StartedBrowser::StartedBrowser(const QString& program, const QString& profileFolder, int ownerLock)
    : program_(program), profileFolder_(profileFolder), ownerLock_(ownerLock) {
    process_.setProgram(program);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.setArguments(arguments(profileFolder));
    connect(&process_, &QProcess::finished, this, [this] {
        ended();
        if (!tidyUp()) {
            tidyTimer_.start();
        }
    });
    tidyTimer_.setInterval(kTidyInterval);
    connect(&tidyTimer_, &QTimer::timeout, this, [this] { tidyUp(); });
}

void StartedBrowser::launch(std::chrono::milliseconds timeout) {
    launching_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{launching_};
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
        throw cannotStart(program_ + QStringLiteral(": ") + process_.errorString());
    }
    processId_ = process_.processId();
    group_ = ProcessGroup(static_cast<pid_t>(processId_));

    auto connection = cdp::Connection::create(std::move(transport), timeout);
    browser_ = cdp::RemoteBrowser::create(connection, programOfProcess);
    browser_->start();
    firstWindow_ = browser_->firstWindow(timeout);
    connection->setAnswerTimeout(kAnswerTimeout);
}

StartedBrowser::~StartedBrowser() {
    end(kCloseGrace);
    ::close(ownerLock_);
}

bool StartedBrowser::isLost() const {
    return browser_ && browser_->isGone() && !hasEnded();
}

void StartedBrowser::abandon() {
    // A browser that does not answer may be stopped or spinning: only
    // SIGKILL is sure to end it.
    group_.kill();
}

void StartedBrowser::end(std::chrono::milliseconds grace) {
    // From here the end is this function's: the process's own end must not
    // tidy up while helpers may still run.
    process_.disconnect(this);
    tidyTimer_.stop();
    // Nothing of a browser that never started writes into its folder.
    bool nothingRuns = processId_ == 0;
    if (process_.state() != QProcess::NotRunning) {
        if (browser_) {
            pipe_->close();
        }
        // Watched without being reaped, the leader keeps its group's number
        // ours to end, helpers and all, whether it closed in time or not.
        group_.waitForLeader(grace);
        nothingRuns = group_.killAndWait(kGroupEndDeadline);
        // The leader, should its group not have been followed.
        process_.kill();
        process_.waitForFinished(static_cast<int>(kReapDeadline.count()));
    }
    ended();
    if (nothingRuns) {
        tidyUp();
    } else {
        emptyProfile();
    }
}

void StartedBrowser::ended() {
    if (browser_) {
        pipe_->close();
        browser_->goneAway();
    }
    // Helpers could outlive a browser that was killed and write on into its
    // profile. Once the leader has been reaped the group's number may be
    // anyone's, and then the group is only forgotten.
    group_.kill();
}

bool StartedBrowser::tidyUp() {
    // The lock goes last: a folder that cannot be emptied stays one that
    // the next start's sweep knows for abandoned.
    if (emptyProfile()) {
        QFile::remove(profileFolder_ + '/' + kOwnerLockName);
        QDir().rmdir(profileFolder_);
    }
    const bool tidy = !QFileInfo::exists(profileFolder_);
    if (tidy) {
        tidyTimer_.stop();
    }
    return tidy;
}

bool StartedBrowser::emptyProfile() {
    bool empty = true;
    const auto entries =
        QDir(profileFolder_)
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == kOwnerLockName) {
            continue;
        }
        // A link is removed itself, never what it leads to.
        const bool removed = entry.isDir() && !entry.isSymLink()
                                 ? QDir(entry.filePath()).removeRecursively()
                                 : QFile::remove(entry.filePath());
        empty = empty && removed;
    }
    return empty;
}

}  // namespace velmora::chromium
