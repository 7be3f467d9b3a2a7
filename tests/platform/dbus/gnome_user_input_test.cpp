// The GNOME backend of UserInput against headless GNOME Shell: the park
// and the sweeps arrive where the core's model puts them, each move after
// Mutter's answer to the one before, and Velmora's GNOME Shell extension
// brings a process's window to the front, out of the overview the shell
// starts in. The tests' probe extension (tests/desktops/gnome-shell) says
// what the shell sees, every place the pointer took included. Prints how
// long one sweep takes.

#include "platform/dbus/gnome_user_input.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <iostream>

#include "pointer/pointer_sweep.h"
#include "support/fake_monitor_window.h"
#include "support/screen_model.h"

namespace velmora::dbus {
namespace {

using test_support::describe;

constexpr int kSettleMilliseconds = 10000;
const QString kLegacyExtension = "velmora-legacy@velmora.org";
const QString kProbe = "velmora-probe@velmora.org";

bool setExtension(const QString& uuid, bool enabled) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Extensions",
        enabled ? "EnableExtension" : "DisableExtension");
    call << uuid;
    return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}

// The shell's own answer through the probe, or nothing.
QList<QVariant> askProbe(const QString& method) {
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        "org.gnome.Shell", "/org/velmora/TestProbe", "org.velmora.TestProbe", method));
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments() : QList<QVariant>();
}

QPoint pointerAsTheShellSeesIt() {
    const QList<QVariant> place = askProbe("PointerPlace");
    return place.size() == 2 ? QPoint(place[0].toInt(), place[1].toInt()) : QPoint(-1, -1);
}

// Every place the pointer took since the last call, each once.
QVector<QPoint> takePointerPath() {
    QVector<QPoint> path;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        "org.gnome.Shell", "/org/velmora/TestProbe", "org.velmora.TestProbe", "TakePointerPath"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return path;
    }
    const QDBusArgument places = reply.arguments()[0].value<QDBusArgument>();
    places.beginArray();
    while (!places.atEnd()) {
        int x = 0;
        int y = 0;
        places.beginStructure();
        places >> x >> y;
        places.endStructure();
        path.append(QPoint(x, y));
    }
    places.endArray();
    return path;
}

qint64 focusedProcess() {
    const QList<QVariant> process = askProbe("FocusedProcess");
    return process.isEmpty() ? 0 : process[0].toLongLong();
}

class GnomeUserInputTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(setExtension(kProbe, true));
        ASSERT_TRUE(setExtension(kLegacyExtension, true));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return GnomeUserInput().raisesBrowser(); }, kSettleMilliseconds));
    }

    GnomeUserInput input;
};

TEST_F(GnomeUserInputTest, MutterAndTheExtensionAreOffered) {
    EXPECT_TRUE(input.movesPointer());
    EXPECT_TRUE(input.raisesBrowser());
    EXPECT_EQ(input.missingPointer(), "");
    EXPECT_EQ(input.missingRaise(), "");
    EXPECT_FALSE(input.pointerPlace()) << "nothing is known before the first move";
}

TEST_F(GnomeUserInputTest, TheExtensionBringsAProcesssWindowOutOfTheOverview) {
    QWidget window;
    window.setWindowTitle("Velmora test window");
    window.resize(300, 200);
    window.show();
    const qint64 self = QCoreApplication::applicationPid();

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return input.bringBrowserToFront(self); }, kSettleMilliseconds));
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedProcess() == self; }, kSettleMilliseconds));
    EXPECT_FALSE(input.bringBrowserToFront(0));
    EXPECT_FALSE(input.bringBrowserToFront(1)) << "init has no window";
}

TEST_F(GnomeUserInputTest, ParkAndSweepsArriveWhereTheModelPutsThem) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    constexpr int kParkHeight = 315;
    constexpr int kSweeps = 3;
    const test_support::ScreenModel model =
        test_support::sweptModel(screen, {0, kParkHeight}, kSweeps);
    fake::CallLog log;
    fake::FakeMonitorWindow window(log);
    window.setSize(100000, kParkHeight);
    PointerSweep sweep(input, window);
    takePointerPath();

    QVector<QPoint> arrived;
    for (int step = 0; step <= kSweeps; ++step) {
        QElapsedTimer timer;
        timer.start();
        if (step == 0) {
            sweep.park();
        } else {
            sweep.sweep();
            std::cout << "sweep " << step << ": 201 moves in " << timer.elapsed() << " ms\n";
        }
        const QPoint end = model.ends[step];
        QTest::qWaitFor([&] { return pointerAsTheShellSeesIt() == end; }, kSettleMilliseconds);
        arrived.append(pointerAsTheShellSeesIt());
        ASSERT_TRUE(input.pointerPlace());
        EXPECT_EQ(QPoint(input.pointerPlace()->x, input.pointerPlace()->y), end);
    }
    EXPECT_EQ(describe(arrived).toStdString(), describe(model.ends).toStdString());

    // Every move in its place: the first goes to the corner, from where
    // the park is known.
    QVector<QPoint> path = takePointerPath();
    if (!path.isEmpty() && path.front() == QPoint(0, 0)) {
        path.removeFirst();
    }
    EXPECT_EQ(describe(path).toStdString(), describe(model.places).toStdString());
}

TEST_F(GnomeUserInputTest, WithTheExtensionOffTheRaiseIsMissingAndSaysWhy) {
    ASSERT_TRUE(setExtension(kLegacyExtension, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !input.raisesBrowser(); }, kSettleMilliseconds));
    EXPECT_FALSE(input.bringBrowserToFront(QCoreApplication::applicationPid()));
    EXPECT_NE(input.missingRaise().find("enable the velmora GNOME Shell extension"),
              std::string::npos);
    ASSERT_TRUE(setExtension(kLegacyExtension, true));
}

}  // namespace
}  // namespace velmora::dbus
