// The screen kept awake end to end: the real velmora program cycling real
// Chromium (fenced), Paused and Started from its tray menu, against the X
// server's own screen saver and against a stand-in
// org.freedesktop.ScreenSaver on a session bus of the test's own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/desktop/loopback_server.h"
#include "support/desktop/tray_menu_driver.h"
#include "support/desktop/velmora_session.h"

// Last: Xlib's macros (None, Bool, Status) clash with Qt's and GoogleTest's
// names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace velmora::test {
namespace {

using ::testing::ElementsAre;

constexpr int kStartSeconds = 90;
// The X server's screen-saver timeout the test sets, in seconds.
constexpr int kSaverTimeout = 5;

// The X display's screen saver, seen and set through a connection of the
// test's own; its timeout is put back as it was when the test ends.
class XScreenSaver {
public:
    XScreenSaver() : display_(XOpenDisplay(nullptr)) {
        XGetScreenSaver(display_, &timeout_, &interval_, &blanking_, &exposures_);
    }
    ~XScreenSaver() {
        XSetScreenSaver(display_, timeout_, interval_, blanking_, exposures_);
        XForceScreenSaver(display_, ScreenSaverReset);
        XCloseDisplay(display_);
    }
    XScreenSaver(const XScreenSaver&) = delete;
    XScreenSaver& operator=(const XScreenSaver&) = delete;

    // As `xset s <seconds>`, counting from now.
    void setTimeout(int seconds) {
        XSetScreenSaver(display_, seconds, interval_, blanking_, exposures_);
        XForceScreenSaver(display_, ScreenSaverReset);
        XSync(display_, False);
    }
    bool on() const {
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), info);
        const bool saving = info->state == ScreenSaverOn;
        XFree(info);
        return saving;
    }

private:
    Display* display_;
    int timeout_ = 0;
    int interval_ = 0;
    int blanking_ = 0;
    int exposures_ = 0;
};

// A favorites tree of two pages on the test's loopback server.
void addTwoPages(VelmoraSession& session, const LoopbackServer& server) {
    session.addShortcut("one.url", server.url("/one"));
    session.addShortcut("two.url", server.url("/two"));
}

TEST(ScreenAwake, TheXScreenSaverStaysOffWhileRotatingAndComesOnAfterPause) {
    XScreenSaver saver;
    saver.setTimeout(kSaverTimeout);
    LoopbackServer server;
    VelmoraSession session;
    addTwoPages(session, server);
    // No session bus: the X server's screen saver is the only way offered.
    session.setEnvironment("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    session.captureErrors();
    const QString taken = "velmora: keeping the screen awake through the X server's screen saver";

    session.start({"0020"});

    ASSERT_TRUE(waitFor([&] { return session.errors().contains(taken); }, kStartSeconds + 30))
        << session.errors().toStdString();
    // Suspending ends a saver that the load sequence's wait let come on.
    ASSERT_TRUE(waitFor([&] { return !saver.on(); }, kSaverTimeout));
    EXPECT_FALSE(waitFor([&] { return saver.on(); }, 3 * kSaverTimeout))
        << "the screen saver came on while rotating";

    TrayMenuDriver tray{session};
    ASSERT_TRUE(tray.choose(kPauseEntry));
    EXPECT_TRUE(waitFor([&] { return saver.on(); }, 2 * kSaverTimeout))
        << "the screen saver stayed off while paused";

    ASSERT_TRUE(tray.choose(kPauseEntry));  // now reading "Start"
    ASSERT_TRUE(waitFor([&] { return !saver.on(); }, kSaverTimeout));
    EXPECT_FALSE(waitFor([&] { return saver.on(); }, 2 * kSaverTimeout))
        << "the screen saver came on after Start";
    EXPECT_EQ(session.errors().count(taken), 1) << session.errors().toStdString();
}

// A session bus of the test's own, made as the test desktops make theirs,
// with a stand-in org.freedesktop.ScreenSaver on it that logs its calls.
class StandInScreenSaver {
public:
    StandInScreenSaver() {
        bus_.start(
            "dbus-daemon",
            {"--config-file=" VELMORA_TEST_SUPPORT_DIR "/../desktops/session-bus.conf", "--nofork",
             "--print-address", "--address=unix:path=" + folder_.path() + "/bus"});
        bus_.waitForReadyRead(10000);
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        service_.setProcessEnvironment(environment);
        service_.setProcessChannelMode(QProcess::ForwardedChannels);
        // The system's Python, for which Debian's python3-dbus is installed.
        service_.start("/usr/bin/python3",
                       {VELMORA_TEST_SUPPORT_DIR "/screen_saver_stand_in.py", logPath()});
    }
    ~StandInScreenSaver() {
        for (QProcess* process : {&service_, &bus_}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

    const QString& address() const { return address_; }
    bool ready() const { return calls().contains("ready"); }
    // The lines logged so far: "ready", then the calls in order.
    QStringList calls() const {
        QFile log(logPath());
        if (!log.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QString logPath() const { return folder_.path() + "/calls"; }

    QTemporaryDir folder_;
    QProcess bus_;
    QProcess service_;
    QString address_;
};

TEST(ScreenAwake, TheSessionsScreenSaverIsInhibitedWhileRotatingAndUninhibitedOnPauseAndExit) {
    StandInScreenSaver screenSaver;
    ASSERT_FALSE(screenSaver.address().isEmpty());
    ASSERT_TRUE(waitFor([&] { return screenSaver.ready(); }, 20));
    LoopbackServer server;
    VelmoraSession session;
    addTwoPages(session, server);
    session.setEnvironment("DBUS_SESSION_BUS_ADDRESS", screenSaver.address());
    session.captureErrors();

    session.start({"0020"});
    ASSERT_TRUE(waitFor([&] { return screenSaver.calls().size() >= 2; }, kStartSeconds + 30));
    EXPECT_THAT(screenSaver.calls(), ElementsAre("ready", "Inhibit Velmora 1"));
    // The line follows the call's answer, so it may reach us a moment later.
    EXPECT_TRUE(waitFor(
        [&] {
            return session.errors().contains(
                "velmora: keeping the screen awake through org.freedesktop.ScreenSaver\n");
        },
        10))
        << session.errors().toStdString();

    TrayMenuDriver tray{session};
    ASSERT_TRUE(tray.choose(kPauseEntry));
    ASSERT_TRUE(waitFor([&] { return screenSaver.calls().size() >= 3; }, 20));
    ASSERT_TRUE(tray.choose(kPauseEntry));  // now reading "Start"
    ASSERT_TRUE(waitFor([&] { return screenSaver.calls().size() >= 4; }, 20));
    ASSERT_TRUE(tray.choose(kExitEntry));
    ASSERT_TRUE(waitFor([&] { return !session.running(); }, 30));

    EXPECT_THAT(screenSaver.calls(), ElementsAre("ready", "Inhibit Velmora 1", "UnInhibit 1",
                                                 "Inhibit Velmora 2", "UnInhibit 2"));
}

}  // namespace
}  // namespace velmora::test
