/*
 * Drives the tray icon against a real tray host and checks the result from outside, by what is
 * docked and drawn on the display. In the fixture's tests a probe finds the icon by process id,
 * sends it real mouse input, and a recorder collects the clicks that come back. All of them share
 * one process id, so each test must end with nothing docked before the next begins. The last test
 * instead starts its own display, a helper process with the icon and, later, a tray host.
 */
#include "platform/qt/qt_tray_icon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/tray_frames.h"
#include "support/recording_tray_clicks.h"
#include "support/tray_probe.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using qt::QtTrayIcon;
using qt::TrayFrames;
using test_support::DockedIcon;
using test_support::MouseButton;
using test_support::TrayProbe;
using testing::ElementsAre;

constexpr auto kDockTimeout = 20s;
constexpr int kEventTimeoutMs = 10000;

// The text of the tool tip shown on the screen, or empty while none is shown.
QString shownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // QTipLabel is a private class of Qt, so it can only be recognised by name. It derives
        // from QLabel, which makes the cast valid.
        if (widget->isVisible() && widget->inherits("QTipLabel")) {
            return static_cast<QLabel*>(widget)->text();
        }
    }
    return {};
}

// How many pixels of the lit band's yellow lie in the left and the right
// half of the icon as it is on the screen.
std::pair<int, int> bandPixels(const DockedIcon& icon) {
    // Window 0 is the whole screen, so this sees the pixels the user sees, the host's drawing
    // included, and not the picture Qt was given.
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, icon.geometry.x(), icon.geometry.y(),
                                          icon.geometry.width(), icon.geometry.height())
                             .toImage();
    int left = 0;
    int right = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Low blue is what separates yellow from white: (255, 200, 60) counts, (255, 255, 255)
            // does not.
            if (colour.red() > 200 && colour.green() > 160 && colour.blue() < 140) {
                // With a width of 22, columns 0 to 10 are left and 11 to 21 right; with an odd
                // width the middle column counts as right.
                ++(x < image.width() / 2 ? left : right);
            }
        }
    }
    return {left, right};
}

class QtTrayIconTest : public testing::Test {
protected:
    void SetUp() override {
        // Without a host no icon can dock, so the test stops here at once and does not run into
        // each timeout.
        ASSERT_TRUE(probe.trayHostPresent()) << "no tray host on this display";
        shell.setEvents(&recorder);
    }

    void TearDown() override {
        shell.hide();
        // Waiting matters: the next test has the same process id and could take an icon still
        // docked for its own.
        EXPECT_TRUE(probe.waitUntilUndocked(pid, kDockTimeout));
    }

    DockedIcon showAndDock(IconHandle picture, const std::string& tip) {
        EXPECT_TRUE(shell.show(picture, tip));
        const auto icon = probe.waitForDockedIcon(pid, kDockTimeout);
        if (!icon) {
            ADD_FAILURE() << "the icon did not dock";
            // An empty icon lets the caller go on to its own checks after the failure is noted.
            return {};
        }
        return *icon;
    }

    bool waitForClicks(std::size_t count) {
        // Waits for at least `count`; the exact list is compared by the tests, so surplus clicks
        // that have come by then show up there.
        return QTest::qWaitFor([&] { return recorder.clicks.size() >= count; }, kEventTimeoutMs);
    }

    // Only for use while the icon is shown, since trayIcon() is null after hide().
    QString toolTip() const { return shell.trayIcon()->toolTip(); }

    const qint64 pid = QCoreApplication::applicationPid();
    TrayProbe probe;
    TrayFrames icons;
    fake::RecordingTrayClicks recorder;
    QtTrayIcon shell{icons};
};

TEST_F(QtTrayIconTest, AShownIconDocksInTheTrayHost) {
    const DockedIcon icon = showAndDock(icons.designIcon(), "Velmora");

    EXPECT_GE(icon.geometry.width(), 16);
    EXPECT_GE(icon.geometry.height(), 16);
    ASSERT_NE(shell.trayIcon(), nullptr);
    EXPECT_TRUE(shell.trayIcon()->isVisible());
}

TEST_F(QtTrayIconTest, DockedIconShowsItsPicture) {
    showAndDock(icons.picture(1), "Velmora");
    // Frame 1 has its band at the left limb, frame 7 at the right one. The
    // tray host may still move the icon after docking it, so it is looked
    // up on every try.
    std::pair<int, int> band;
    const auto bandOnScreen = [&] {
        const auto icon = probe.dockedIcon(pid);
        // An icon that is not docked counts as (0, 0). Neither wait below can pass on that, as
        // each needs yellow in one half. The result is kept in `band` so that a failure prints the
        // last sample.
        band = icon ? bandPixels(*icon) : std::pair{0, 0};
        return band;
    };
    // The left side of && runs first and takes the sample, so `band.second` belongs to the same
    // picture. Swapping the two would compare halves of different samples.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bandOnScreen().first > 0 && band.second == 0; },
                                kEventTimeoutMs))
        << band.first << " left, " << band.second << " right";

    ASSERT_TRUE(shell.update(icons.picture(7), "Velmora"));

    EXPECT_TRUE(QTest::qWaitFor([&] { return bandOnScreen().first == 0 && band.second > 0; },
                                kEventTimeoutMs))
        << band.first << " left, " << band.second << " right";
}

TEST_F(QtTrayIconTest, RealClicksComeBackAsTrayClicks) {
    const DockedIcon icon = showAndDock(icons.designIcon(), "Velmora");

    ASSERT_TRUE(probe.click(icon, MouseButton::Left));
    ASSERT_TRUE(waitForClicks(1));
    EXPECT_THAT(recorder.clicks, ElementsAre(TrayClick::Click));

    ASSERT_TRUE(probe.click(icon, MouseButton::Right));
    ASSERT_TRUE(waitForClicks(2));
    EXPECT_THAT(recorder.clicks, ElementsAre(TrayClick::Click, TrayClick::ContextRequest));

    // A double click starts as a click.
    ASSERT_TRUE(probe.click(icon, MouseButton::Left, 2));
    // Two more on top of the earlier two: the first press is reported straight away as a click,
    // not held back until it is known whether a second follows.
    ASSERT_TRUE(waitForClicks(4));
    EXPECT_THAT(recorder.clicks, ElementsAre(TrayClick::Click, TrayClick::ContextRequest,
                                             TrayClick::Click, TrayClick::DoubleClick));
}

TEST_F(QtTrayIconTest, TipIsShownAsGiven) {
    const DockedIcon icon = showAndDock(icons.designIcon(), "Velmora");
    EXPECT_EQ(toolTip(), "Velmora");

    ASSERT_TRUE(probe.hover(icon));
    // Polled because a tool tip appears only after the pointer has rested for a while.
    EXPECT_TRUE(QTest::qWaitFor([] { return shownToolTip() == "Velmora"; }, kEventTimeoutMs))
        << "shown: " << shownToolTip().toStdString();

    shell.update(icons.designIcon(), "Velmora page 12");
    EXPECT_EQ(toolTip(), "Velmora page 12");
}

TEST_F(QtTrayIconTest, TipBytesAreLatinOne) {
    // The single byte E9 is e-acute in Latin-1, while in UTF-8 it would be an unfinished sequence.
    // The tip must come out as the one character U+00E9.
    showAndDock(icons.designIcon(), "Caf\xE9");

    EXPECT_EQ(toolTip(), QString::fromUtf8("Caf\u00E9"));
}

TEST_F(QtTrayIconTest, HidingTakesTheIconOutOfTheTray) {
    showAndDock(icons.designIcon(), "Velmora");

    EXPECT_TRUE(shell.hide());

    EXPECT_TRUE(probe.waitUntilUndocked(pid, kDockTimeout));
    EXPECT_EQ(shell.trayIcon(), nullptr);
    // With no icon shown, update and hide report false and do nothing. TearDown hides once more
    // after this and ignores the result.
    EXPECT_FALSE(shell.update(icons.designIcon(), ""));
    EXPECT_FALSE(shell.hide());
}

TEST_F(QtTrayIconTest, TheIconIsShownOnce) {
    showAndDock(icons.designIcon(), "Velmora");

    EXPECT_FALSE(shell.show(icons.designIcon(), "Again"));

    // The refused call must leave everything as it was: the tip stays "Velmora" and does not
    // become "Again".
    EXPECT_EQ(toolTip(), "Velmora");
    EXPECT_TRUE(probe.dockedIcon(pid).has_value());
}

// The bundle's question whether the tray is a StatusNotifier host: asked
// once, when the first icon is made, and only when there is a menu to hand it.
TEST_F(QtTrayIconTest, TheHostQuestionIsAskedOnceAndOnlyWithAMenuToHand) {
    // Declared before the icon that is handed its address, so it is destroyed after it.
    QMenu menu;
    int asked = 0;
    QtTrayIcon withMenu{icons, &menu, [&] {
                            ++asked;
                            return true;
                        }};
    ASSERT_TRUE(withMenu.show(icons.designIcon(), "Velmora"));
    EXPECT_EQ(withMenu.trayIcon()->contextMenu(), &menu);
    ASSERT_TRUE(withMenu.hide());
    // The second show hands over the menu again while the count stays at 1, so the answer has to
    // be remembered beyond the hidden icon.
    ASSERT_TRUE(withMenu.show(icons.designIcon(), "Velmora"));
    EXPECT_EQ(withMenu.trayIcon()->contextMenu(), &menu);
    EXPECT_EQ(asked, 1);

    int askedWithoutMenu = 0;
    QtTrayIcon withoutMenu{icons, nullptr, [&] {
                               ++askedWithoutMenu;
                               return true;
                           }};
    ASSERT_TRUE(withoutMenu.show(icons.designIcon(), "Velmora"));
    EXPECT_EQ(withoutMenu.trayIcon()->contextMenu(), nullptr);
    // With no menu the answer could change nothing, so the question must not be asked at all.
    EXPECT_EQ(askedWithoutMenu, 0);
}

// A process the test started, ended by its process id when the test is done.
class OwnedProcess : public QProcess {
public:
    // QProcess's own destructor kills a running program outright. Here it is first asked to end
    // and given time, and killed only if it does not.
    ~OwnedProcess() override {
        if (state() != NotRunning) {
            terminate();
            if (!waitForFinished(kEventTimeoutMs)) {
                kill();
                waitForFinished();
            }
        }
    }
};

// Output lines of a process, gathered while the test waits.
bool waitForLine(QProcess& process, QByteArray& output, const QByteArray& line) {
    // `output` belongs to the caller and grows over several calls, so a line that came early is
    // still found later. The newline is part of the search: "added 1" must not match the start of
    // "added 12".
    return QTest::qWaitFor(
        [&] {
            output += process.readAllStandardOutput();
            return output.contains(line + '\n');
        },
        kEventTimeoutMs);
}

TEST(NoTrayHost, IconWaitsWithoutAHostAndDocksWhenOneAppears) {
    // A display of our own, with no tray host on it yet.
    OwnedProcess xvfb;
    // Xvfb picks a free display number itself and writes it to descriptor 1, its standard output,
    // once it is ready. As the first local it is destroyed last, after the programs that are its
    // clients.
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    QByteArray number;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            number += xvfb.readAllStandardOutput();
            // The number may arrive in pieces; only the newline shows it is whole, as "1" could be
            // the start of "12". From "12\n" the display name becomes ":12".
            return number.endsWith('\n');
        },
        kEventTimeoutMs));
    const QString display = ":" + QString::fromLatin1(number.trimmed());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");

    OwnedProcess holder;
    holder.setProcessEnvironment(environment);
    holder.start(TRAY_ICON_HOLDER, {});
    QByteArray output;
    ASSERT_TRUE(waitForLine(holder, output, "added 1")) << output.toStdString();
    // Checked only after "added 1" has arrived: the icon was added although the helper saw no
    // tray.
    EXPECT_TRUE(output.contains("tray available 0\n"));

    // The probe is given the display by name, because only the children's environment points there
    // and this process stays on its own display.
    TrayProbe probe(display);
    ASSERT_TRUE(probe.connected());
    EXPECT_FALSE(probe.trayHostPresent());
    EXPECT_FALSE(probe.dockedIcon(holder.processId()).has_value());
    EXPECT_EQ(holder.state(), QProcess::Running);

    // Started only after the checks above, so the icon existed before there was any host and must
    // dock without being added again.
    OwnedProcess trayer;
    trayer.setProcessEnvironment(environment);
    trayer.start("trayer", {"--SetDockType", "true", "--transparent", "false"});
    EXPECT_TRUE(probe.waitForDockedIcon(holder.processId(), kDockTimeout).has_value());

    // Closing the helper's standard input is the signal to finish: it is expected to delete its
    // icon, say so and exit by itself.
    holder.closeWriteChannel();
    EXPECT_TRUE(waitForLine(holder, output, "deleted 1")) << output.toStdString();
    // The exit status and code mean something only once the process has ended, so they are read
    // after this wait.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return holder.state() == QProcess::NotRunning; }, kEventTimeoutMs));
    EXPECT_EQ(holder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(holder.exitCode(), 0);
}

}  // namespace
}  // namespace velmora
