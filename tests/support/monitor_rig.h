#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core.h"
#include "support/fake_platform.h"
#include "support/fixed_random_source.h"

namespace velmora::test {

// The core wired as the program wires it, on a platform of recording
// doubles: the real browser control, tray icon, pointer sweep and favorites
// collector between them. Ticks are fired by the caller, never by a clock.
struct MonitorRig {
    // The switch's road is navigation unless the test asks for another.
    explicit MonitorRig(SwitchRoad road = SwitchRoad::Navigate)
        : core(wireCore(platform, CycleState{}, random, warnings, road)) {}

    // Favorites 1 to `count`, stored as "example.test/<n>".
    void givenFavorites(int count);
    // Sets the cycle state as the command line would and shows the window,
    // which runs the load sequence.
    void load(std::int16_t cycleSeconds, std::int32_t startAfter);
    // Three favorites, `cycleSeconds` a page, loaded to start after the
    // first; the log and the pointer's moves are cleared afterwards.
    void loadThreeAfterTheFirst(std::int16_t cycleSeconds);
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            controller.onTimer();
        }
    }

    // A hook for the fakes' waits: chooses `entry` from the tray menu inside
    // every wait for `operation`.
    std::function<void(const std::string&)> choosing(MenuEntry entry, std::string operation) {
        return [this, entry, operation](const std::string& waitingFor) {
            if (waitingFor == operation) {
                controller.onMenuClick(entry);
            }
        };
    }

    // The browser Velmora started first, and the addresses it was sent to.
    fake::FakeBrowser& browser() { return *automation.created.at(0); }
    std::vector<std::string> pagesShown();
    // The tip the tray shows.
    std::string tip() const;
    int animationSteps() const;
    // The log entries that start with one of `prefixes`, in order.
    std::vector<std::string> logOf(std::initializer_list<std::string> prefixes) const;

    fake::FakePlatform platform;
    fake::CallLog& log = platform.log();
    fake::FakeMonitorWindow& window = platform.monitorWindow();
    fake::FakeDialogs& dialogs = platform.dialogs();
    fake::FakeProcesses& processes = platform.processes();
    fake::FakeSysInfoViewer& sysInfo = platform.sysInfoViewer();
    fake::FakeUserInput& input = platform.userInput();
    fake::FakeTrayIcon& shell = platform.trayIcon();
    fake::FakeBrowserAutomation& automation = platform.browserAutomation();
    fake::FakeFavoritesFolder& folders = platform.favoritesFolder();
    fake::FakeFileSystem& files = platform.fileSystem();
    fake::FixedRandomSource random{0.0};
    // What the scan reports on stderr in the program.
    std::ostringstream warnings;
    // The cycle state comes with load(), as the command line's comes with
    // the program's start.
    std::unique_ptr<Core> core;
    PageCycle& cycle = core->cycle;
    BrowserSession& session = core->session;
    AboutForm& about = core->about;
    MonitorController& controller = core->controller;
};

}  // namespace velmora::test
