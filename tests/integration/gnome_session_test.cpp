// The real velmora program on headless GNOME Shell, with a real Chromium:
// with Velmora's GNOME Shell extension enabled the browser's window is
// brought to the front after another window took the focus; with it off,
// one line on stderr says how to get that step. The screen is kept awake
// through GNOME's session manager.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>
#include <QWidget>

#include "support/desktop/loopback_server.h"
#include "support/desktop/velmora_session.h"

namespace velmora::test {
namespace {

constexpr int kStartSeconds = 90;
constexpr int kSwitchSeconds = 30;
const QString kLegacyExtension = "velmora-legacy@velmora.org";
const QString kProbe = "velmora-probe@velmora.org";
const char* const kRaiseMissing =
    "velmora: this desktop offers no way to raise the browser; enable the velmora GNOME Shell "
    "extension";

bool setExtension(const QString& uuid, bool enabled) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Extensions",
        enabled ? "EnableExtension" : "DisableExtension");
    call << uuid;
    return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}

// The process whose window has the focus, as the tests' probe extension
// (tests/desktops/gnome-shell) sees it; 0 when none.
qint64 focusedProcess() {
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        "org.gnome.Shell", "/org/velmora/TestProbe", "org.velmora.TestProbe", "FocusedProcess"));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments()[0].toLongLong()
               : 0;
}

class VelmoraOnGnome : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(setExtension(kProbe, true));
        session.addShortcut("one.url", server.url("/one"));
        session.addShortcut("two.url", server.url("/two"));
        session.captureErrors();
    }

    void startRotating() {
        session.start({"0002"});
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 1; }, kStartSeconds))
            << session.errors().toStdString();
    }

    bool waitForNextSwitch() {
        const qsizetype asked = pagesAsked(server).size();
        return waitFor([&] { return pagesAsked(server).size() > asked; }, kSwitchSeconds);
    }

    LoopbackServer server;
    VelmoraSession session;
};

TEST_F(VelmoraOnGnome, WithTheExtensionTheBrowserIsRaisedAfterAnotherWindowTookTheFocus) {
    ASSERT_TRUE(setExtension(kLegacyExtension, true));
    startRotating();
    ASSERT_TRUE(waitForNextSwitch());

    QWidget thief;
    thief.setWindowTitle("Velmora test focus thief");
    thief.resize(300, 200);
    thief.show();
    // The shell gives a new window the focus only out of the overview.
    const qint64 self = QCoreApplication::applicationPid();
    QDBusMessage raise =
        QDBusMessage::createMethodCall("org.gnome.Shell", "/org/velmora/ShellWindows",
                                       "org.velmora.ShellWindows", "ActivateProcessWindow");
    raise << static_cast<uint>(self);
    ASSERT_TRUE(waitFor(
        [&] {
            QDBusConnection::sessionBus().call(raise);
            return focusedProcess() == self;
        },
        kSwitchSeconds));

    ASSERT_TRUE(waitForNextSwitch());

    EXPECT_TRUE(
        waitFor([&] { return parentOf(focusedProcess()) == session.pid(); }, kSwitchSeconds))
        << "focused: " << focusedProcess();
    EXPECT_FALSE(session.errors().contains("velmora: this desktop offers no way"))
        << session.errors().toStdString();
}

TEST_F(VelmoraOnGnome, WithoutTheExtensionOneLineSaysHowToRaiseTheBrowser) {
    ASSERT_TRUE(setExtension(kLegacyExtension, false));
    startRotating();

    EXPECT_EQ(session.errors().count(kRaiseMissing), 1) << session.errors().toStdString();
    EXPECT_TRUE(waitFor(
        [&] {
            return session.errors().contains(
                "velmora: keeping the screen awake through org.gnome.SessionManager");
        },
        kSwitchSeconds))
        << session.errors().toStdString();
    EXPECT_FALSE(session.errors().contains("move the pointer")) << session.errors().toStdString();
}

}  // namespace
}  // namespace velmora::test
