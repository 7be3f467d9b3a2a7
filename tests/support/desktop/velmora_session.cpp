/*
 * Runs a real velmora process, and a browser of the test's own when asked, and looks at them from
 * outside through /proc, xdotool, xprop and a TCP probe. Hidden programs and extra variables are
 * gathered first, and start() builds velmora's environment from them. The HOME value below the
 * session's temporary folder then marks what belongs to the session: startedBrowsers() and the
 * destructor find processes by it. waitFor() turns one-time looks such as portAnswers() and
 * processAlive() into waits with a limit.
 */
#include "support/desktop/velmora_session.h"

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>

#include "support/desktop/fenced_environment.h"
#include "support/desktop/loopback_server.h"

namespace velmora::test {

namespace {

// The switch in startBrowserOn9222() spells this port out, so the two must change together.
constexpr quint16 kDevToolsPort = 9222;
constexpr int kProcessEndSeconds = 20;

// Every process whose environment holds `entry`, in /proc.
QVector<qint64> processesWithEnvironment(const QByteArray& entry) {
    QVector<qint64> found;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        QFile environ("/proc/" + name + "/environ");
        // The file holds NAME=value strings divided by NUL, so only a whole entry matches:
        // HOME=/tmp/x does not find HOME=/tmp/x2. A process that has gone, or whose environment
        // may not be read, is passed over.
        if (number && environ.open(QIODevice::ReadOnly) &&
            environ.readAll().split('\0').contains(entry)) {
            found.append(pid);
        }
    }
    return found;
}

// SIGKILL cannot be caught, so the process cleans up nothing. `pid` must name one process: kill()
// takes 0 as the caller's whole process group.
void endProcess(qint64 pid) {
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace

qint64 parentOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may itself hold blanks or parentheses, so
    // counting starts behind the last one. From "12 (a b) S 7 ..." this leaves "S 7 ...", where
    // field 0 is the state and field 1 the parent, 7.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

QStringList pagesAsked(const LoopbackServer& server) {
    QStringList pages = server.requests();
    pages.removeAll("/favicon.ico");
    return pages;
}

bool waitForNextPage(const LoopbackServer& server, int seconds) {
    // Requests recorded before this call belong to the starting count and do not end the wait.
    const qsizetype asked = pagesAsked(server).size();
    return waitFor([&] { return pagesAsked(server).size() > asked; }, seconds);
}

bool waitFor(const std::function<bool()>& condition, int seconds) {
    return QTest::qWaitFor(condition, seconds * 1000);
}

bool hasWindowType(const QString& window, const QString& type) {
    QProcess xprop;
    xprop.start("xprop", {"-id", window, "_NET_WM_WINDOW_TYPE"});
    return xprop.waitForFinished() && xprop.readAllStandardOutput().contains(type.toUtf8());
}

bool portAnswers(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Half a second bounds one try, so a caller that polls through waitFor() gets to try again.
    return socket.waitForConnected(500);
}

// The state letter follows the name's closing parenthesis, as in "12 (name) Z 7". Without this
// test, a killed process that its parent has not reaped would hold up the destructor until its
// time limit.
bool processAlive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that has ended but not been reaped yet counts as gone.
    return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
}

QString profileOfBrowser(qint64 pid) {
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!commandLine.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The arguments, or the process title the browser made of them: words
    // apart by NUL or by blanks.
    const QByteArray prefix = "--user-data-dir=";
    QByteArray text = commandLine.readAll();
    text.replace('\0', ' ');
    for (const QByteArray& argument : text.split(' ')) {
        if (argument.startsWith(prefix)) {
            return QFile::decodeName(argument.mid(prefix.size()));
        }
    }
    return {};
}

// The folder is short on purpose: Chromium's lock socket lives below
// TMPDIR, and a socket path may not exceed 107 bytes.
VelmoraSession::VelmoraSession() : root_("/tmp/vi.XXXXXX") {
    home_ = root_.path() + "/h";
    QDir().mkpath(home_ + "/Favorites");
}

// The order is velmora, the test's own browser, then the rest found by HOME. The members are
// destroyed after this body, root_ last because it is declared first, and QTemporaryDir then
// deletes the folder. The four waits of up to 20 seconds can add up to 80.
VelmoraSession::~VelmoraSession() {
    // Asked to stop, velmora quits the browser it started and removes its
    // profile; whatever still runs after that is ended outright.
    if (running()) {
        terminate();
        velmora_.waitForFinished(kProcessEndSeconds * 1000);
    }
    if (running()) {
        endProcess(velmora_.processId());
        velmora_.waitForFinished(kProcessEndSeconds * 1000);
    }
    if (ownBrowser_ != nullptr && ownBrowser_->state() != QProcess::NotRunning) {
        endProcess(ownBrowser_->processId());
        ownBrowser_->waitForFinished(kProcessEndSeconds * 1000);
    }
    // Browsers velmora started and left, and the helpers of both browsers.
    QVector<qint64> leftOver;
    // Helpers inherit HOME from their browser, so this finds them although the session never
    // learned their process ids.
    for (const QString& home : {home_, root_.path() + "/own"}) {
        leftOver += processesWithEnvironment("HOME=" + home.toUtf8());
    }
    for (qint64 pid : leftOver) {
        endProcess(pid);
    }
    // The folder goes only once nothing writes into it any more.
    waitFor([&] { return std::none_of(leftOver.begin(), leftOver.end(), processAlive); },
            kProcessEndSeconds);
}

void VelmoraSession::addShortcut(const QString& relativePath, const QString& address) {
    const QString path = home_ + "/Favorites/" + relativePath;
    // `relativePath` may name subfolders: for "News/a.url" this makes Favorites/News first, since
    // opening a file creates no folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n");
    }
}

QProcessEnvironment VelmoraSession::environment(const QString& home) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    // The kept browser profile goes below HOME too.
    environment.remove("XDG_STATE_HOME");
    environment.insert("TMPDIR", root_.path());
    if (!path_.isEmpty()) {
        environment.insert("PATH", path_);
    }
    // Inserted last, so a value given to setEnvironment() wins over HOME, TMPDIR and PATH above.
    // The test's own browser gets these values too.
    environment.insert(extraEnvironment_);
    return environment;
}

// Each call starts from the test's own PATH and not from path_, so all the programs to hide belong
// in one call.
void VelmoraSession::hideFromPath(const QStringList& programs) {
    QStringList folders = qEnvironmentVariable("PATH").split(':', Qt::SkipEmptyParts);
    for (qsizetype index = 0; index < folders.size(); ++index) {
        const QDir folder(folders[index]);
        const QStringList files = folder.entryList(QDir::Files | QDir::System);
        if (std::none_of(programs.begin(), programs.end(),
                         [&](const QString& program) { return files.contains(program); })) {
            continue;
        }
        // The index keeps the link folders apart, and each takes the place of the folder it stands
        // for, so the search order stays. With PATH "/a:/b" and the program only in /b, the result
        // is "/a:<root>/p1".
        const QString links = QStringLiteral("%1/p%2").arg(root_.path()).arg(index);
        QDir().mkpath(links);
        for (const QString& file : files) {
            if (!programs.contains(file)) {
                QFile::link(folder.absoluteFilePath(file), links + "/" + file);
            }
        }
        folders[index] = links;
    }
    path_ = folders.join(':');
}

void VelmoraSession::setEnvironment(const QString& name, const QString& value) {
    extraEnvironment_.insert(name, value);
}

QString VelmoraSession::errors() {
    // Reading empties the process's buffer, so the text is gathered in errors_ and a later call
    // still returns all of it.
    errors_ += QString::fromUtf8(velmora_.readAllStandardError());
    return errors_;
}

void VelmoraSession::start(const QStringList& arguments, const QString& program) {
    velmora_.setProcessEnvironment(environment(home_));
    // ForwardedOutputChannel passes on stdout alone and leaves stderr in the pipe that errors()
    // reads.
    velmora_.setProcessChannelMode(captureErrors_ ? QProcess::ForwardedOutputChannel
                                                  : QProcess::ForwardedChannels);
    velmora_.start(program.isEmpty() ? QString(VELMORA_PROGRAM) : program, arguments);
    velmora_.waitForStarted();
}

qint64 VelmoraSession::pid() const {
    return velmora_.processId();
}

bool VelmoraSession::running() const {
    return velmora_.state() != QProcess::NotRunning;
}

void VelmoraSession::terminate() {
    ::kill(static_cast<pid_t>(velmora_.processId()), SIGTERM);
}

qint64 VelmoraSession::startBrowserOn9222() {
    // A HOME apart from velmora's keeps this browser out of startedBrowsers(), while the
    // destructor looks for both.
    const QString home = root_.path() + "/own";
    QDir().mkpath(home);
    ownBrowser_ = std::make_unique<QProcess>();
    ownBrowser_->setProcessEnvironment(environment(home));
    // Its chatter goes nowhere: a pipe nobody reads can hold up its start.
    ownBrowser_->setStandardOutputFile(QProcess::nullDevice());
    ownBrowser_->setStandardErrorFile(QProcess::nullDevice());
    ownBrowser_->setProgram(fencedBrowser());
    ownBrowser_->setArguments(browserTestFlags() << "--remote-debugging-port=9222"
                                                 << "--user-data-dir=" + home + "/profile"
                                                 << "about:blank");
    ownBrowser_->start();
    ownBrowser_->waitForStarted();
    // Being started does not mean listening yet, hence the wait on the port. After 60 seconds
    // without an answer the process id is returned all the same.
    waitFor([] { return portAnswers(kDevToolsPort); }, 60);
    return ownBrowser_->processId();
}

QVector<qint64> VelmoraSession::startedBrowsers() const {
    QVector<qint64> browsers = processesWithEnvironment("HOME=" + home_.toUtf8());
    // velmora runs with the same HOME and would otherwise be counted as a browser.
    browsers.removeAll(velmora_.processId());
    return browsers;
}

qint64 VelmoraSession::startedBrowserMain() const {
    // By its parent and its pipe: a browser may write its process title
    // over its environment, and its arguments into one line.
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        const qint64 pid = name.toLongLong();
        QFile commandLine("/proc/" + name + "/cmdline");
        // Names in /proc that are not numbers convert to 0 and drop out. The parent test leaves
        // out the browser's helpers, which are not velmora's direct children, and the pipe switch
        // leaves out other children.
        if (pid != 0 && parentOf(pid) == velmora_.processId() &&
            commandLine.open(QIODevice::ReadOnly) &&
            commandLine.readAll().contains("--remote-debugging-pipe")) {
            return pid;
        }
    }
    return 0;
}

QStringList VelmoraSession::windowTitles() const {
    return windowTitles(false);
}

QStringList VelmoraSession::visibleWindowTitles() const {
    return windowTitles(true);
}

QStringList VelmoraSession::visibleWindowIds() const {
    return windowIds(true, false);
}

QStringList VelmoraSession::windowIds(bool onlyVisible, bool titled) const {
    // With --all a window must meet every condition given, not just one of them.
    QStringList search{"search", "--all", "--pid", QString::number(velmora_.processId())};
    if (onlyVisible) {
        search << "--onlyvisible";
    }
    if (titled) {
        // The name is a regular expression: a single dot asks for at least one character, which
        // leaves out untitled windows.
        search << "--name"
               << ".";
    }
    // A search that fails gives an empty list, just like one without matches.
    return xdotool(search).value_or(QString()).split('\n', Qt::SkipEmptyParts);
}

QStringList VelmoraSession::windowTitles(bool onlyVisible) const {
    QStringList titles;
    for (const QString& id : windowIds(onlyVisible, true)) {
        // A window that closes between the search and this call adds an empty title, so the list
        // keeps one title per id found.
        titles << xdotool({"getwindowname", id}).value_or(QString()).trimmed();
    }
    return titles;
}

bool pressKeys(const QStringList& keys) {
    return xdotool(QStringList{"key", "--delay", "100"} + keys).has_value();
}

std::optional<QString> xdotool(const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    // waitForFinished() is also false when xdotool could not be started or ran past Qt's default
    // limit.
    if (!process.waitForFinished() || process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace velmora::test
