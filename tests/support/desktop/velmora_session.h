#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace velmora::test {

class LoopbackServer;

// The pages a loopback server was asked for, in order, the site icon left out.
QStringList pagesAsked(const LoopbackServer& server);
// Waits up to `seconds` for the server to be asked for one more page than now.
bool waitForNextPage(const LoopbackServer& server, int seconds);

// Polls `condition` on the test's event loop until it holds or `seconds`
// have passed; true when it held.
bool waitFor(const std::function<bool()>& condition, int seconds);

// One run of the real velmora program in a sandbox of its own: a short
// temporary folder holding HOME (with the Favorites tree) and TMPDIR, in a
// process that fenceBrowsers() has fenced. Every process it starts, and
// every browser running with its HOME, is ended by process id when the
// session ends.
class VelmoraSession {
public:
    VelmoraSession();
    ~VelmoraSession();

    // Writes an Internet shortcut to `address` at `relativePath` below the
    // Favorites folder, creating the folders on the way.
    void addShortcut(const QString& relativePath, const QString& address);
    // Makes velmora's PATH find none of `programs`: each folder that holds
    // one of them is replaced by a folder of links to all its other files.
    // Call it before start().
    void hideFromPath(const QStringList& programs);
    // Sets `name` to `value` in velmora's environment. Call it before start().
    void setEnvironment(const QString& name, const QString& value);
    // Keeps what velmora writes on stderr for errors() instead of passing
    // it on. Call it before start().
    void captureErrors() { captureErrors_ = true; }
    // What velmora has written on stderr so far, when captured.
    QString errors();
    // Starts velmora with these arguments; `program` names another copy of
    // the same program.
    void start(const QStringList& arguments, const QString& program = QString());
    qint64 pid() const;
    bool running() const;
    // Sends SIGTERM to velmora.
    void terminate();
    // The session's TMPDIR, where velmora puts a temporary browser profile.
    QString temporaryFolder() const { return root_.path(); }
    // Where velmora keeps the browser profile of the session's HOME.
    QString keptProfile() const { return home_ + "/.local/state/velmora/browser-profile"; }

    // Starts a fenced Chromium of the test's own that answers the DevTools
    // protocol on 127.0.0.1:9222; returns once it answers there.
    qint64 startBrowserOn9222();
    // Browser processes that velmora started: those running with the
    // session's HOME, other than velmora itself.
    QVector<qint64> startedBrowsers() const;
    // The browser process that velmora started itself (its child).
    qint64 startedBrowserMain() const;

    // The titles of velmora's top-level windows, and of those mapped.
    QStringList windowTitles() const;
    QStringList visibleWindowTitles() const;
    // The X ids of velmora's mapped windows, titled or not (menus).
    QStringList visibleWindowIds() const;

private:
    QProcessEnvironment environment(const QString& home) const;
    QStringList windowIds(bool onlyVisible, bool titled) const;
    QStringList windowTitles(bool onlyVisible) const;

    QTemporaryDir root_;
    QString home_;
    QString path_;
    QProcessEnvironment extraEnvironment_;
    bool captureErrors_ = false;
    QString errors_;
    QProcess velmora_;
    std::unique_ptr<QProcess> ownBrowser_;
};

// Types these keys (xdotool names) into the window that has the focus.
bool pressKeys(const QStringList& keys);
// Runs xdotool with these arguments; its output, or nothing when it failed.
std::optional<QString> xdotool(const QStringList& arguments);
// True when the X window `window` names `type` among its _NET_WM_WINDOW_TYPE.
bool hasWindowType(const QString& window, const QString& type);
// True when something accepts connections on 127.0.0.1:`port`.
bool portAnswers(quint16 port);
bool processAlive(qint64 pid);
// The profile folder (--user-data-dir) that browser process `pid` runs on,
// where its path holds no blank.
QString profileOfBrowser(qint64 pid);
// The parent of process `pid`, or 0 when it is gone.
qint64 parentOf(qint64 pid);

}  // namespace velmora::test
