// The About dialog on a real display: the Qt dialogs and processes, the
// Linux system-information viewer and, where one is installed, the real
// system-information program.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "about/about_form.h"
#include "about/about_layout.h"
#include "about/app_info.h"
#include "platform/posix/path_sys_info_viewer.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_processes.h"
#include "platform/qt/screen_twips.h"
#include "support/fake_monitor_window.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr int kDeadlineMs = 10000;
// A tray animation frame, as the monitor window's icon at the moment of opening.
constexpr IconHandle kCurrentFrame = 105;
const fs::path kHardinfo = "/usr/bin/hardinfo";

// A plain picture per icon handle, each in its own colour.
QRgb iconColour(IconHandle icon) {
    // The hue runs from 0 to 350 in steps of 10: handle 105 gives 105 % 36 = 33, so hue 330.
    // Handles 36 apart, such as 69 and 105, share a colour, so a test that tells icons apart must
    // not pair them.
    return QColor::fromHsv(static_cast<int>(icon % 36) * 10, 255, 255).rgb();
}

QIcon iconPicture(IconHandle icon) {
    QPixmap picture(32, 32);
    picture.fill(iconColour(icon));
    return QIcon(picture);
}

QRgb centreColour(const QPixmap& picture) {
    return picture.toImage().pixel(picture.width() / 2, picture.height() / 2);
}

// Runs `act` on the About dialog from inside its own modal loop, once it is
// open; closes it should `act` leave it open, so a failure cannot hang.
void whenAboutOpens(std::function<void(QDialog&)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QDialog* dialog = nullptr;
        const bool open = QTest::qWaitFor(
            [&] {
                // Being active is part of being open: the key tests need the dialog to hold the
                // keyboard focus, which a window manager may grant some time after the window
                // appears.
                dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr && dialog->objectName() == "aboutDialog" &&
                       dialog->isActiveWindow();
            },
            kDeadlineMs);
        if (!open) {
            ADD_FAILURE() << "the About dialog did not open";
            return;
        }
        // `act` may close the dialog but must not destroy it, since it is looked at again right
        // after.
        act(*dialog);
        // An ASSERT in `act` leaves only that lambda, so a failed test comes through here with the
        // dialog open. Closing it lets showAbout() return.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the About dialog is still open";
            dialog->close();
        }
    });
}

// Answers every message box that opens with OK and keeps what it said.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // The About dialog can be the active modal widget too; the cast gives null for it, so
            // it is left alone.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                // Title and text are joined, as in "Velmora: System Information Is Unavailable At
                // This Time". They are read before the click, which closes the box.
                messages.push_back((box->windowTitle() + ": " + box->text()).toStdString());
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll_.start(20);
    }

    std::vector<std::string> messages;

private:
    QTimer poll_;
};

// The processes whose parent is this test: the programs the dialog started
// (this process adopts them, see main) and anything they left behind.
std::vector<pid_t> childProcesses() {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Process folders have purely numeric names; entries such as "self" or "meminfo" are
        // skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The program name stands in parentheses and may itself hold spaces or a ')'. Splitting
        // after the last one is safe from that: "42 (a) b) S 7" leaves " S 7", state S and parent
        // 7. A process that ended after the listing gives an empty line and is skipped below.
        const std::size_t commEnd = line.rfind(')');
        if (commEnd == std::string::npos) {
            continue;
        }
        char state = 0;
        pid_t parent = 0;
        std::istringstream(line.substr(commEnd + 1)) >> state >> parent;
        if (parent == ::getpid()) {
            children.push_back(std::stoi(name));
        }
    }
    return children;
}

fs::path programOf(pid_t pid) {
    std::error_code error;
    // The error overload does not throw: for a process that is gone or may not be read the path is
    // empty and matches no program.
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
}

// Ends a child by its pid and waits, with a deadline, until it is gone.
void endProcess(pid_t pid) {
    ::kill(pid, SIGTERM);
    // waitpid() also reaps the child, without which it would stay as a zombie and still be found
    // by childProcesses(). It works only for children of this process. After the deadline SIGKILL
    // cannot be ignored, so the last wait needs no limit.
    if (!QTest::qWaitFor([pid] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, kDeadlineMs)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

// The window that the X11 window of `widget` is transient for, 0 for none.
// Window managers and task bars treat a transient window as part of its
// owner, so it gets no task-bar button of its own.
xcb_window_t transientOwner(QWidget& widget) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    // The length of 1 counts 32-bit units, enough for one window id. The request is only queued
    // here; fetching the reply sends it and waits.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(widget.winId()),
                         XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t owner = 0;
    // A window without the property gives a reply of length 0, and the owner stays 0. The size
    // check keeps the read below within the reply.
    if (reply != nullptr && xcb_get_property_value_length(reply) == sizeof owner) {
        owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    }
    // xcb allocates replies with malloc and leaves them to the caller; free() accepts the null of
    // a failed request.
    std::free(reply);
    return owner;
}

// The members are built in the order they are declared, so `log` must stay before `monitor`, which
// is built on it. The fake monitor's icon is set in the constructor, before any dialog can be
// opened.
class AboutDialog : public testing::Test {
protected:
    AboutDialog() { monitor.setIcon(kCurrentFrame); }

    fake::CallLog log;
    fake::FakeMonitorWindow monitor{log};
    qt::QtDialogs dialogs{app_info::kTitle, iconPicture};
    qt::QtProcesses processes;
    // The second argument is empty, unlike with the viewer made by default in
    // SysInfoStartsTheInstalledProgram. With this one the button is expected to end in the
    // message, even on a machine that has hardinfo.
    posix::PathSysInfoViewer nothingInstalled{posix::sysInfoPrograms(), {}};

    // Returns only when the dialog has closed, so each test sets up whenAboutOpens() first. The
    // form is a local, made anew for every opening.
    void showAbout(SysInfoViewer& viewer) {
        AboutForm about(monitor, viewer, processes, dialogs);
        dialogs.showAboutModal(about);
    }

    static int pixels(int twips) {
        // Rounds to the nearest pixel: at 15 twips to a pixel 3000 twips are 200 pixels, and 3010
        // are 200.67, so 201.
        return static_cast<int>(std::lround(twips / qt::twipsPerPixelX()));
    }

    template <typename Widget>
    static Widget* child(QDialog& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(name);
        // EXPECT lets the test go on, so a missing child is reported under its name and returned
        // as null; the layout test asserts on that before using the widget.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static QString text(QDialog& dialog, const char* label) {
        return child<QLabel>(dialog, label)->text();
    }
};

TEST_F(AboutDialog, ShowsTheMetadataAndTheIconItWasOpenedWith) {
    bool checked = false;
    whenAboutOpens([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "About Velmora");
        EXPECT_EQ(text(dialog, "titleLabel"), "Velmora");
        EXPECT_EQ(text(dialog, "versionLabel"), QString("Version ") + version::kText);
        EXPECT_EQ(text(dialog, "copyrightLabel"), "Copyright (c) 2026 Velmora Project");
        EXPECT_EQ(text(dialog, "descriptionLabel"), app_info::kComments);
        EXPECT_EQ(text(dialog, "disclaimerLabel"),
                  "Warning... this application has no warranty nor may you assume it does "
                  "anything.");

        const QPixmap picture = child<QLabel>(dialog, "iconPicture")->pixmap();
        EXPECT_EQ(centreColour(picture), iconColour(kCurrentFrame));
        EXPECT_EQ(child<QLabel>(dialog, "iconPicture")->size(), QSize(32, 32));
        // The window's own icon is checked apart from the picture inside the dialog; both must
        // show the frame the monitor had at the opening.
        EXPECT_EQ(centreColour(dialog.windowIcon().pixmap(32, 32)), iconColour(kCurrentFrame));

        child<QPushButton>(dialog, "okButton")->click();
        // Set last, so it proves that the lambda ran to its end and the expectations in it were
        // not skipped.
        checked = true;
    });

    showAbout(nothingInstalled);

    EXPECT_TRUE(checked);
}

TEST_F(AboutDialog, IsAFixedDialogBuiltFromTheLayoutTable) {
    whenAboutOpens([&](QDialog& dialog) {
        EXPECT_EQ(dialog.size(), QSize(pixels(kAboutClientWidth), pixels(kAboutClientHeight)));
        // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.windowType(), Qt::Dialog);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        // The dialog has no Qt parent, so the link to an owner is looked for on the X11 window
        // itself.
        EXPECT_NE(transientOwner(dialog), 0u);
        EXPECT_TRUE(dialog.isModal());

        for (const AboutControl& control : kAboutControls) {
            auto* widget = child<QWidget>(dialog, control.name);
            ASSERT_NE(widget, nullptr);
            const TwipsRect& place = control.place;
            // Only the place of the picture comes from the table; its size of 32 by 32 is checked
            // in the metadata test.
            if (control.kind == AboutControlKind::Picture) {
                EXPECT_EQ(widget->pos(), QPoint(pixels(place.left), pixels(place.top)));
            } else {
                EXPECT_EQ(widget->geometry(), QRect(pixels(place.left), pixels(place.top),
                                                    pixels(place.width), pixels(place.height)))
                    << control.name;
            }
            if (control.blackText) {
                EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(Qt::black))
                    << control.name;
            }
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                EXPECT_EQ(button->text(), control.caption);
            }
        }

        const QFont title = child<QLabel>(dialog, "titleLabel")->font();
        EXPECT_EQ(title.family(), kAboutTitleFont.family);
        EXPECT_EQ(title.pointSizeF(), kAboutTitleFont.points);
        QLabel* description = child<QLabel>(dialog, "descriptionLabel");
        // The wrapped text at the label's width must need no more height than the label has, which
        // depends on the fonts of the machine.
        EXPECT_LE(description->heightForWidth(description->width()), description->height())
            << "the description is cut off";

        // The separator's lines, each in its colour and no higher than it is.
        const QImage image = dialog.grab().toImage();
        // One column, 3000 twips from the left, stands for the whole width of the separator.
        const int x = pixels(3000);
        for (const SeparatorLine& line : kAboutSeparator) {
            const QColor colour(line.red, line.green, line.blue);
            const int top = pixels(line.topTwips);
            // A line of 2 pixels starting at row 10 is checked at rows 10 and 11. Each line is
            // placed by its own twips, so rounding does not add up from one to the next.
            for (int row = top; row < top + line.pixelsHigh; ++row) {
                EXPECT_EQ(image.pixelColor(x, row), colour) << "row " << row;
            }
        }

        auto* sysInfo = child<QPushButton>(dialog, "sysInfoButton");
        EXPECT_EQ(sysInfo->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
        child<QPushButton>(dialog, "okButton")->click();
    });

    showAbout(nothingInstalled);
}

TEST_F(AboutDialog, OkComesFirstAndEnterPressesIt) {
    whenAboutOpens([&](QDialog& dialog) {
        auto* ok = child<QPushButton>(dialog, "okButton");
        auto* sysInfo = child<QPushButton>(dialog, "sysInfoButton");
        EXPECT_TRUE(ok->isDefault());
        ASSERT_EQ(dialog.focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), sysInfo);
        QTest::keyClick(sysInfo, Qt::Key_Backtab);
        ASSERT_EQ(dialog.focusWidget(), ok);

        // The spy starts after the Tab and Backtab checks and so counts only what Return does.
        // Exactly one press is expected, so Return must not reach the button twice.
        QSignalSpy pressed(ok, &QPushButton::clicked);
        QTest::keyClick(ok, Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_FALSE(dialog.isVisible());
    });

    showAbout(nothingInstalled);
}

TEST_F(AboutDialog, EscapePressesOk) {
    whenAboutOpens([&](QDialog& dialog) {
        auto* ok = child<QPushButton>(dialog, "okButton");
        QSignalSpy pressed(ok, &QPushButton::clicked);
        // By default a QDialog closes on Escape without pressing any button. The spy tells the two
        // apart, which visibility alone could not.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_FALSE(dialog.isVisible());
    });

    showAbout(nothingInstalled);
}

TEST_F(AboutDialog, EveryOpeningIsANewDialog) {
    QPointer<QDialog> first;
    whenAboutOpens([&](QDialog& dialog) {
        first = &dialog;
        child<QPushButton>(dialog, "okButton")->click();
    });
    showAbout(nothingInstalled);

    // A QPointer turns null when its object is destroyed. A dialog that was only hidden, to be
    // used again, would fail here.
    EXPECT_TRUE(first.isNull());
}

TEST_F(AboutDialog, SysInfoWithNoProgramInstalledShowsTheMessageAndStaysOpen) {
    MessageBoxAnswerer answerer;
    whenAboutOpens([&](QDialog& dialog) {
        // click() returns after the message box has opened and been answered, so the messages are
        // complete on the next line.
        child<QPushButton>(dialog, "sysInfoButton")->click();

        EXPECT_EQ(
            answerer.messages,
            std::vector<std::string>{"Velmora: System Information Is Unavailable At This Time"});
        EXPECT_TRUE(dialog.isVisible());
        child<QPushButton>(dialog, "okButton")->click();
    });

    showAbout(nothingInstalled);
}

// Cleans up by parentage and not by a remembered pid, so a program is ended even when the test
// failed before finding it.
class AboutDialogWithSysInfo : public AboutDialog {
protected:
    void TearDown() override {
        for (const pid_t pid : childProcesses()) {
            endProcess(pid);
        }
    }
};

TEST_F(AboutDialogWithSysInfo, SysInfoStartsTheInstalledProgram) {
    ASSERT_TRUE(fs::exists(kHardinfo)) << "scripts/deps.sh installs hardinfo";
    posix::PathSysInfoViewer installed;
    MessageBoxAnswerer answerer;
    whenAboutOpens([&](QDialog& dialog) {
        child<QPushButton>(dialog, "sysInfoButton")->click();

        pid_t started = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // A forked child shows this test's own program until it runs the new one, so the
                // children are listed afresh on every try until one is hardinfo.
                for (const pid_t pid : childProcesses()) {
                    if (programOf(pid) == kHardinfo) {
                        started = pid;
                    }
                }
                return started != 0;
            },
            kDeadlineMs));
        if (started != 0) {
            // Ended while the dialog is still open, so the program's window does not stay on the
            // display for later tests.
            endProcess(started);
        }
        EXPECT_TRUE(answerer.messages.empty());
        child<QPushButton>(dialog, "okButton")->click();
    });

    showAbout(installed);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    // Programs started detached are orphaned at once; adopting them lets the
    // tests find what they started and end it by its pid.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The tests need a QApplication before the first widget is made. It takes Qt's own options out
    // of argc and argv, and GoogleTest then reads what is left.
    QApplication app(argc, argv);
    // The dialog is often the only window, as in the program.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
