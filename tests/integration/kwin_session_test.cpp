// The real velmora program on headless KWin, with a real Chromium: the
// pointer parked and swept as the core's sweep says, the browser's window
// activated after another window took the focus, and one line on stderr
// for each step that KWin does not let a copy of the program without a
// desktop entry do.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <vector>

#include "support/desktop/loopback_server.h"
#include "support/desktop/velmora_session.h"
#include "support/kwin_probe.h"
#include "support/screen_model.h"

namespace velmora::test {
namespace {

using test_support::describe;
using test_support::KWinProbe;

constexpr int kStartSeconds = 90;
constexpr int kSwitchSeconds = 30;
// The virtual output scripts/with-display.sh gives KWin.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kSweepMoves = 201;

class VelmoraOnKWin : public testing::Test {
protected:
    void SetUp() override {
        session.addShortcut("one.url", server.url("/one"));
        session.addShortcut("two.url", server.url("/two"));
    }

    // Starts the program with a two-second cycle and waits for its first page.
    void startRotating() {
        session.captureErrors();
        session.start({"0002"});
        ASSERT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 1; }, kStartSeconds))
            << session.errors().toStdString();
    }

    bool waitForNextSwitch() { return waitForNextPage(server, kSwitchSeconds); }

    KWinProbe probe;
    LoopbackServer server;
    VelmoraSession session;
};

TEST_F(VelmoraOnKWin, ThePointerIsParkedAndSweptAsTheModelSays) {
    startRotating();
    constexpr int kSweeps = 3;
    const auto enough = [&] {
        return probe.pointerPlaces().size() >= 1 + kSweeps * kSweepMoves - kSweeps;
    };
    ASSERT_TRUE(waitFor(enough, kSwitchSeconds * kSweeps))
        << describe(probe.pointerPlaces()).toStdString();

    const QVector<QPoint> places = probe.pointerPlaces();
    const QPoint park = places.front();
    ASSERT_EQ(park.x(), 0) << describe(places).toStdString();
    ASSERT_LT(park.y(), kScreenHeight);
    const QVector<QPoint> model =
        test_support::sweptModel({kScreenWidth, kScreenHeight}, park, kSweeps).places;
    ASSERT_GE(places.size(), model.size());
    EXPECT_EQ(describe(places.mid(0, model.size())), describe(model));
    EXPECT_FALSE(session.errors().contains("velmora: KWin lets")) << session.errors().toStdString();
}

TEST_F(VelmoraOnKWin, TheBrowsersWindowIsActivatedAfterAnotherWindowTookTheFocus) {
    startRotating();
    ASSERT_TRUE(waitForNextSwitch());

    QWidget thief;
    thief.setWindowTitle("Velmora test focus thief");
    thief.resize(300, 200);
    thief.show();
    const auto lastActivated = [&]() -> test_support::KWinActivation {
        const auto activations = probe.activations();
        return activations.isEmpty() ? test_support::KWinActivation{} : activations.back();
    };
    ASSERT_TRUE(waitFor([&] { return lastActivated().caption == "Velmora test focus thief"; },
                        kSwitchSeconds));

    ASSERT_TRUE(waitForNextSwitch());

    // The browser's main process, velmora's child, owns its window.
    EXPECT_TRUE(waitFor([&] { return parentOf(lastActivated().processId) == session.pid(); },
                        kSwitchSeconds))
        << "activated last: " << lastActivated().processId << " "
        << lastActivated().windowClass.toStdString();
}

// KWin finds a program's desktop entry by the program's path: a copy
// elsewhere has none, and is offered neither interface.
TEST_F(VelmoraOnKWin, ACopyWithoutADesktopEntrySaysOnStderrThatItCannotMoveThePointerOrRaise) {
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath("velmora");
    ASSERT_TRUE(QFile::copy(VELMORA_PROGRAM, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    session.captureErrors();
    session.start({"0002"}, copy);

    const auto said = [&](const char* words) { return session.errors().contains(words); };
    EXPECT_TRUE(waitFor(
        [&] { return said("org_kde_kwin_fake_input") && said("org_kde_plasma_window_management"); },
        kStartSeconds))
        << session.errors().toStdString();
    EXPECT_TRUE(waitFor([&] { return pagesAsked(server).size() >= 1; }, kStartSeconds))
        << "the cycle goes on";
    EXPECT_EQ(session.errors().count("velmora: KWin lets this program not"), 2)
        << session.errors().toStdString();
}

}  // namespace
}  // namespace velmora::test
