#pragma once

// A Chromium-family browser that Velmora starts and owns: its process, its
// private profile folder and its DevTools pipe.
// Implements: finding the program on PATH, owning a profile folder from the
// moment it exists (a lock in it says a live Velmora owns it; folders of
// ours whose owner is gone are removed at start), starting the browser
// with no shell and no port (--remote-debugging-pipe on descriptors 3 and
// 4), noticing its end however it comes (quit, crash, kill), ending a
// browser that stopped answering, removing the profile folder once the
// browser has ended, and ending it on request. Does not: keep the browser
// after Velmora: its profile folder is temporary.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>

#include "platform/cdp/remote_browser.h"
#include "platform/chromium/process_group.h"

namespace velmora::chromium {

class PipeTransport;

class StartedBrowser : public QObject {
    Q_OBJECT

public:
    // The first of chromium, chromium-browser, google-chrome-stable and
    // google-chrome found on PATH; empty when there is none.
    static QString findProgram();
    // The command line, after the program, for a browser with this profile:
    // ours, then the switches of VELMORA_BROWSER_ARGS.
    static QStringList arguments(const QString& profileFolder);
    // Removes the profile folders in the temporary folder that a Velmora of
    // this user left behind and that no live Velmora owns any more.
    static void removeAbandonedProfiles();

    // Makes the profile folder and takes ownership of it; the browser is
    // not started yet. Throws Failure when there is no browser program or
    // no folder.
    static std::unique_ptr<StartedBrowser> create();
    ~StartedBrowser() override;

    // Starts the browser and waits up to `timeout` until it answers and
    // shows its first window. Throws Failure when it cannot.
    void launch(std::chrono::milliseconds timeout);
    bool isLaunching() const { return launching_; }

    const std::shared_ptr<cdp::RemoteBrowser>& browser() const { return browser_; }
    std::shared_ptr<Browser> firstWindow() const { return firstWindow_; }
    qint64 processId() const { return processId_; }
    QString profileFolder() const { return profileFolder_; }
    bool hasEnded() const { return process_.state() == QProcess::NotRunning; }
    // The process runs on, but its connection is gone: it missed an answer
    // deadline, or hung up without ending.
    bool isLost() const;
    // Removes what an ended browser left behind, its owner lock last; true
    // once nothing is left.
    bool tidyUp();

    // Ends a lost browser at once, with its whole process group.
    void abandon();
    // Ends the browser: hangs up the pipe, which asks it to close, gives it
    // up to `grace` to do so, then ends whatever is left of its process
    // group and removes its profile folder. Should anything of the browser
    // still run after that, only the owner lock is left in the folder: once
    // this process has gone, the next start's sweep removes it.
    void end(std::chrono::milliseconds grace);

    // Its profile is thrown away, so a close on its own is worth a moment,
    // not more.
    static constexpr std::chrono::milliseconds kCloseGrace{250};

private:
    StartedBrowser(const QString& program, const QString& profileFolder, int ownerLock);
    void ended();
    // Removes all of the profile folder but the owner lock; true when
    // nothing else is left.
    bool emptyProfile();

    QProcess process_;
    QString program_;
    QString profileFolder_;
    // Held open and locked while the folder is ours.
    int ownerLock_;
    qint64 processId_ = 0;
    ProcessGroup group_;
    bool launching_ = false;
    std::shared_ptr<cdp::RemoteBrowser> browser_;
    std::shared_ptr<Browser> firstWindow_;
    PipeTransport* pipe_ = nullptr;
    // Retries removing the profile folder until the helpers have let go.
    QTimer tidyTimer_;
};

}  // namespace velmora::chromium
