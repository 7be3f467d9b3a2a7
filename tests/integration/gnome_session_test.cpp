// The real velmora program on headless GNOME Shell, with a real Chromium:
// with Velmora's GNOME Shell extension enabled the browser's window is
// brought to the front after another window took the focus; with it off,
// one line on stderr says how to get that step. The screen is kept awake
// through GNOME's session manager.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "support/desktop/loopback_server.h"
#include "support/desktop/velmora_session.h"
#include "support/gnome_shell_probe.h"

namespace velmora::test {
namespace {

using test_support::GnomeShellProbe;

constexpr int kStartSeconds = 90;
constexpr int kSwitchSeconds = 30;
const char* const kRaiseMissing =
    "velmora: this desktop offers no way to raise the browser; enable the velmora GNOME Shell "
    "extension";

class VelmoraOnGnome : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GnomeShellProbe::enable());
        session.addShortcut("one.url", server.url("/one"));
        session.addShortcut("two.url", server.url("/two"));
        session.captureErrors();
    }

    void startRotating() {
        session.start({"0002"});
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 1; }, kStartSeconds))
            << session.errors().toStdString();
    }

    bool waitForNextSwitch() { return waitForNextPage(server, kSwitchSeconds); }

    LoopbackServer server;
    VelmoraSession session;
};

TEST_F(VelmoraOnGnome, WithTheExtensionTheBrowserIsRaisedAfterAnotherWindowTookTheFocus) {
    ASSERT_TRUE(GnomeShellProbe::setExtension(GnomeShellProbe::kVelmoraExtension, true));
    startRotating();
    ASSERT_TRUE(waitForNextSwitch());

    QWidget thief;
    thief.setWindowTitle("Velmora test focus thief");
    thief.resize(300, 200);
    thief.show();
    // The shell gives a new window the focus only out of the overview.
    const qint64 self = QCoreApplication::applicationPid();
    ASSERT_TRUE(waitFor(
        [&] {
            GnomeShellProbe::activateProcessWindow(self);
            return GnomeShellProbe::focusedProcess() == self;
        },
        kSwitchSeconds));

    ASSERT_TRUE(waitForNextSwitch());

    EXPECT_TRUE(
        waitFor([&] { return parentOf(GnomeShellProbe::focusedProcess()) == session.pid(); },
                kSwitchSeconds))
        << "focused: " << GnomeShellProbe::focusedProcess();
    EXPECT_FALSE(session.errors().contains("velmora: this desktop offers no way"))
        << session.errors().toStdString();
}

TEST_F(VelmoraOnGnome, WithoutTheExtensionOneLineSaysHowToRaiseTheBrowser) {
    ASSERT_TRUE(GnomeShellProbe::setExtension(GnomeShellProbe::kVelmoraExtension, false));
    startRotating();

    EXPECT_EQ(session.errors().count(kRaiseMissing), 1) << session.errors().toStdString();
    EXPECT_FALSE(session.errors().contains("move the pointer")) << session.errors().toStdString();
    EXPECT_TRUE(waitFor(
        [&] {
            return session.errors().contains(
                "velmora: keeping the screen awake through org.gnome.SessionManager");
        },
        kSwitchSeconds))
        << session.errors().toStdString();
}

}  // namespace
}  // namespace velmora::test
