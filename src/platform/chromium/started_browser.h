#pragma once

// A Chromium-family browser that Velmora starts and owns: its process, its
// private profile folder and its DevTools pipe.
// Implements: finding the program on PATH, starting it with no shell and no
// port (--remote-debugging-pipe on descriptors 3 and 4), noticing its end
// however it comes (quit, crash, kill), removing the profile folder once
// it has ended, and ending it on request. Does not: keep the browser after
// Velmora: its profile folder is temporary.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>

#include "platform/cdp/remote_browser.h"

namespace velmora::chromium {

class PipeTransport;

class StartedBrowser : public QObject {
    Q_OBJECT

public:
    // The first of chromium, chromium-browser, google-chrome-stable and
    // google-chrome found on PATH; empty when there is none.
    static QString findProgram();
    // The command line, after the program, for a browser with this profile.
    static QStringList arguments(const QString& profileFolder);

    // Starts the browser and waits up to `timeout` until it answers and
    // shows its first window. Throws Failure when it cannot.
    static std::unique_ptr<StartedBrowser> start(std::chrono::milliseconds timeout);
    ~StartedBrowser() override;

    const std::shared_ptr<cdp::RemoteBrowser>& browser() const { return browser_; }
    std::shared_ptr<Browser> firstWindow() const { return firstWindow_; }
    qint64 processId() const { return processId_; }
    QString profileFolder() const { return profileFolder_; }
    bool hasEnded() const { return process_.state() == QProcess::NotRunning; }
    // Removes what an ended browser left behind; true once nothing is left.
    bool tidyUp();

    // Ends the browser: hangs up the pipe, which closes it cleanly, kills
    // it if it is still there after `grace`, and removes its profile folder.
    void end(std::chrono::milliseconds grace);

private:
    StartedBrowser(const QString& program, const QString& profileFolder);
    void launch(const QString& program, std::chrono::milliseconds timeout);
    void ended();

    QProcess process_;
    QString profileFolder_;
    qint64 processId_ = 0;
    std::shared_ptr<cdp::RemoteBrowser> browser_;
    std::shared_ptr<Browser> firstWindow_;
    PipeTransport* pipe_ = nullptr;
    // Retries removing the profile folder until the helpers have let go.
    QTimer tidyTimer_;
};

}  // namespace velmora::chromium
