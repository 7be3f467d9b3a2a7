#include "tray/tray_icon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/fake_monitor_window.h"
#include "support/fake_notify_icons.h"

namespace velmora {
namespace {

using namespace std::string_literals;
using fake::frameIcon;
using fake::kDesignIcon;
using testing::ElementsAre;

std::string tipOf(const NotifyIconDataA& data) {
    return {data.szTip.begin(), data.szTip.end()};
}

std::string paddedTip(const std::string& text) {
    return text + std::string(kTipLength - text.size(), ' ');
}

// An image list whose size a test can change between steps.
class ResizableImageList : public ImageList {
public:
    int frames = 7;
    int count() const override { return frames; }
    IconHandle picture(int index) const override { return frameIcon(index); }
};

class ResizableListWindow : public fake::FakeMonitorWindow {
public:
    using FakeMonitorWindow::FakeMonitorWindow;
    ImageList& iconList() override { return images; }
    ResizableImageList images;
};

class TrayIconTest : public testing::Test {
protected:
    const NotifyIconDataA& lastSent() const { return shell.calls.back().data; }

    std::vector<IconHandle> animate(int steps) {
        std::vector<IconHandle> shown;
        for (int step = 0; step < steps; ++step) {
            trayIcon.animateTrayIcon();
            EXPECT_EQ(window.icon(), lastSent().hIcon);
            shown.push_back(lastSent().hIcon);
        }
        return shown;
    }

    fake::CallLog log;
    fake::FakeNotifyIcons shell{log};
    ResizableListWindow window{log};
    TrayIcon trayIcon{shell, window};
};

TEST_F(TrayIconTest, AddSendsTheWholeRecordWithTheDesignIconAndTheBareTitle) {
    trayIcon.addTrayIcon();

    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].message, NotifyMessage::Add);
    const NotifyIconDataA& sent = lastSent();
    EXPECT_EQ(sent.cbSize, 88u);
    EXPECT_EQ(sent.hWnd, window.handle());
    EXPECT_EQ(sent.uID, 1u);
    EXPECT_EQ(sent.uFlags, 7u);
    EXPECT_EQ(sent.uCallbackMessage, 512u);
    EXPECT_EQ(sent.hIcon, kDesignIcon);
    EXPECT_EQ(tipOf(sent), paddedTip("Velmora\0"s));
}

TEST_F(TrayIconTest, FirstStepShowsFrameOneOnTheWindowAndTheTrayAndKeepsTheRest) {
    trayIcon.addTrayIcon();
    log.clear();

    trayIcon.animateTrayIcon();

    EXPECT_THAT(log.calls(),
                ElementsAre("setIcon " + std::to_string(frameIcon(1)), "notifyIcon modify"));
    EXPECT_EQ(shell.calls.back().message, NotifyMessage::Modify);
    const NotifyIconDataA& sent = lastSent();
    EXPECT_EQ(sent.hIcon, frameIcon(1));
    EXPECT_EQ(sent.cbSize, 88u);
    EXPECT_EQ(sent.hWnd, window.handle());
    EXPECT_EQ(sent.uID, 1u);
    EXPECT_EQ(sent.uFlags, 7u);
    EXPECT_EQ(sent.uCallbackMessage, 512u);
    EXPECT_EQ(tipOf(sent), paddedTip("Velmora\0"s));
}

TEST_F(TrayIconTest, FramesRunOneToSevenThenStartOverAtOne) {
    trayIcon.addTrayIcon();

    EXPECT_THAT(animate(9),
                ElementsAre(frameIcon(1), frameIcon(2), frameIcon(3), frameIcon(4), frameIcon(5),
                            frameIcon(6), frameIcon(7), frameIcon(1), frameIcon(2)));
}

TEST_F(TrayIconTest, ImageCountIsReadAfreshOnEveryStep) {
    trayIcon.addTrayIcon();
    animate(5);

    window.images.frames = 3;
    EXPECT_THAT(animate(2), ElementsAre(frameIcon(1), frameIcon(2)));

    window.images.frames = 9;
    EXPECT_THAT(animate(8), ElementsAre(frameIcon(3), frameIcon(4), frameIcon(5), frameIcon(6),
                                        frameIcon(7), frameIcon(8), frameIcon(9), frameIcon(1)));
}

TEST_F(TrayIconTest, TipChangeKeepsTheIconShownLast) {
    trayIcon.addTrayIcon();
    animate(2);

    trayIcon.setTrayTip("Velmora page 3\0"s);

    EXPECT_EQ(shell.calls.back().message, NotifyMessage::Modify);
    EXPECT_EQ(lastSent().hIcon, frameIcon(2));
    EXPECT_EQ(tipOf(lastSent()), paddedTip("Velmora page 3\0"s));
    EXPECT_EQ(lastSent().uFlags, 7u);
}

TEST_F(TrayIconTest, TipBeforeAnyStepKeepsTheDesignIcon) {
    trayIcon.addTrayIcon();

    trayIcon.setTrayTip("Velmora page 0\0"s);

    EXPECT_EQ(lastSent().hIcon, kDesignIcon);
    EXPECT_EQ(window.icon(), kDesignIcon);
}

TEST_F(TrayIconTest, TipStaysAcrossAnimationSteps) {
    trayIcon.addTrayIcon();
    trayIcon.setTrayTip("Velmora page 4\0"s);

    animate(1);

    EXPECT_EQ(tipOf(lastSent()), paddedTip("Velmora page 4\0"s));
}

TEST_F(TrayIconTest, RemoveDeletesTheIconWithTheRecordAsItStands) {
    trayIcon.addTrayIcon();
    animate(4);
    trayIcon.setTrayTip("Velmora page 1\0"s);

    trayIcon.removeTrayIcon();

    EXPECT_EQ(shell.calls.back().message, NotifyMessage::Delete);
    EXPECT_EQ(lastSent().hWnd, window.handle());
    EXPECT_EQ(lastSent().uID, 1u);
    EXPECT_EQ(lastSent().hIcon, frameIcon(4));
    EXPECT_EQ(tipOf(lastSent()), paddedTip("Velmora page 1\0"s));
}

TEST_F(TrayIconTest, RefusalsOfTheShellAreIgnored) {
    shell.accepts = false;

    trayIcon.addTrayIcon();
    animate(2);
    trayIcon.setTrayTip("Velmora page 2\0"s);
    trayIcon.removeTrayIcon();

    EXPECT_THAT(log.calls(),
                ElementsAre("notifyIcon add", "setIcon " + std::to_string(frameIcon(1)),
                            "notifyIcon modify", "setIcon " + std::to_string(frameIcon(2)),
                            "notifyIcon modify", "notifyIcon modify", "notifyIcon delete"));
}

}  // namespace
}  // namespace velmora
