// The About box end to end: opened from the tray menu of the real velmora
// program while fenced Chromium cycles through loopback pages, closed with
// the keyboard, and its System Info button with and without a system
// information program on PATH.

#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QStandardPaths>

#include "support/desktop/loopback_server.h"
#include "support/desktop/tray_menu_driver.h"
#include "support/desktop/velmora_session.h"

namespace velmora::test {
namespace {

constexpr int kStartSeconds = 90;
constexpr int kWindowSeconds = 20;
const QString kAboutTitle = "About Velmora";
const QStringList kSysInfoPrograms{"hardinfo", "kinfocenter"};

QString processName(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
}

class AboutBox : public ::testing::Test {
protected:
    // Starts velmora on a one-second cycle and waits until it runs.
    void startCycling() {
        session.addShortcut("one.url", server.url("/one"));
        session.addShortcut("two.url", server.url("/two"));
        session.start({"0001"});
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 2; }, kStartSeconds + 30));
    }

    // velmora's mapped dialogs with exactly this title. xdotool's name search
    // also finds other windows of velmora's (the tray icon's among them), so
    // the title and the window type are checked again.
    QStringList dialogs(const QString& title) const {
        const std::optional<QString> ids =
            xdotool({"search", "--onlyvisible", "--pid", QString::number(session.pid()), "--name",
                     "^" + title + "$"});
        QStringList found;
        for (const QString& id : ids.value_or(QString()).split('\n', Qt::SkipEmptyParts)) {
            if (xdotool({"getwindowname", id}).value_or(QString()).trimmed() == title &&
                hasWindowType(id, "_NET_WM_WINDOW_TYPE_DIALOG")) {
                found << id;
            }
        }
        return found;
    }

    bool shows(const QString& title) const { return !dialogs(title).isEmpty(); }

    // Gives the keyboard focus to the dialog with this title.
    bool focus(const QString& title) {
        const QStringList found = dialogs(title);
        return found.size() == 1 && xdotool({"windowactivate", "--sync", found.first()});
    }

    // Chooses About in the tray menu and gives the box the keyboard focus.
    void openAbout() {
        ASSERT_TRUE(tray.choose(kAboutEntry));
        ASSERT_TRUE(waitFor([&] { return shows(kAboutTitle); }, kWindowSeconds))
            << session.windowTitles().join('|').toStdString();
        ASSERT_TRUE(focus(kAboutTitle));
    }

    void expectTheCycleToStayPaused() {
        // A navigation already on its way when the menu closed may still come.
        const qsizetype paused = pagesAsked(server).size() + 1;
        EXPECT_FALSE(waitFor([&] { return pagesAsked(server).size() > paused; }, 5))
            << pagesAsked(server).join(' ').toStdString();
    }

    bool cycleRuns() {
        const qsizetype before = pagesAsked(server).size();
        return waitFor([&] { return pagesAsked(server).size() >= before + 2; }, kWindowSeconds);
    }

    LoopbackServer server;
    VelmoraSession session;
    TrayMenuDriver tray{session};
};

TEST_F(AboutBox, OpensFromTheTrayAndPausesTheCycleUntilEnterClosesIt) {
    startCycling();
    openAbout();
    expectTheCycleToStayPaused();
    EXPECT_TRUE(shows(kAboutTitle));

    ASSERT_TRUE(pressKeys({"Return"}));

    EXPECT_TRUE(waitFor([&] { return !shows(kAboutTitle); }, kWindowSeconds));
    EXPECT_TRUE(cycleRuns()) << pagesAsked(server).join(' ').toStdString();
}

TEST_F(AboutBox, EscapePressesOkAndTheCycleGoesOn) {
    startCycling();
    openAbout();

    ASSERT_TRUE(pressKeys({"Escape"}));

    EXPECT_TRUE(waitFor([&] { return !shows(kAboutTitle); }, kWindowSeconds));
    EXPECT_TRUE(cycleRuns()) << pagesAsked(server).join(' ').toStdString();
    EXPECT_TRUE(session.running());
}

TEST_F(AboutBox, SystemInfoWithoutAProgramOnPathSaysItIsUnavailable) {
    session.hideFromPath(kSysInfoPrograms);
    startCycling();
    openAbout();

    ASSERT_TRUE(pressKeys({"alt+s"}));

    // The message box is captioned with the program's name; About stays.
    ASSERT_TRUE(waitFor([&] { return shows("Velmora"); }, kWindowSeconds))
        << session.windowTitles().join('|').toStdString();
    EXPECT_TRUE(shows(kAboutTitle));

    ASSERT_TRUE(focus("Velmora"));
    ASSERT_TRUE(pressKeys({"Return"}));
    EXPECT_TRUE(waitFor([&] { return !shows("Velmora"); }, kWindowSeconds));
    EXPECT_TRUE(shows(kAboutTitle));
}

TEST_F(AboutBox, SystemInfoStartsHardinfoWhenItIsInstalled) {
    if (QStandardPaths::findExecutable("hardinfo").isEmpty()) {
        GTEST_SKIP() << "hardinfo is not installed (scripts/deps.sh installs it)";
    }
    startCycling();
    openAbout();

    ASSERT_TRUE(pressKeys({"alt+s"}));

    // Started detached, it is known by the session's HOME it inherited.
    qint64 started = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            for (qint64 pid : session.startedBrowsers()) {
                if (processName(pid) == "hardinfo") {
                    started = pid;
                }
            }
            return started != 0;
        },
        kWindowSeconds));
    EXPECT_FALSE(shows("Velmora"));
    EXPECT_TRUE(shows(kAboutTitle));

    ::kill(static_cast<pid_t>(started), SIGTERM);
    EXPECT_TRUE(waitFor([&] { return !processAlive(started); }, kWindowSeconds));
}

}  // namespace
}  // namespace velmora::test
