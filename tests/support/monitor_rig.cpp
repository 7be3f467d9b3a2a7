/*
 * Puts favorites into the fake file system, runs the load through the fake window, and works out
 * results from what the fakes recorded. Favorites have to be in place before load(), because
 * showing the window starts the load sequence; the queries read whatever has been recorded since.
 */
#include "support/monitor_rig.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace velmora::test {

void MonitorRig::givenFavorites(int count) {
    files.addFolder(folders.path);
    // Padding to five digits makes name order match number order: "/p00002.url" sorts before
    // "/p00010.url", which "/p2.url" would not.
    for (int n = 1; n <= count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/p%05d.url", n);
        files.addFile(folders.path + name, "[InternetShortcut]\r\nURL=http://example.test/" +
                                               std::to_string(n) + "\r\n");
    }
}

std::vector<std::string> MonitorRig::pagesShown() {
    std::vector<std::string> pages;
    for (const auto& created : automation.created) {
        for (const std::string& address : created->addresses) {
            if (address.rfind("http://example.test/", 0) == 0) {
                pages.push_back(address.substr(std::strlen("http://example.test/")));
            }
        }
    }
    return pages;
}

std::string MonitorRig::tip() const {
    // Needs at least one recorded tray call, since back() on an empty list is undefined.
    return shell.calls.back().tip;
}

int MonitorRig::animationSteps() const {
    return static_cast<int>(
        std::count_if(log.calls().begin(), log.calls().end(),
                      [](const std::string& call) { return call.rfind("setIcon ", 0) == 0; }));
}

std::vector<std::string> MonitorRig::logOf(std::initializer_list<std::string> prefixes) const {
    std::vector<std::string> kept;
    for (const std::string& call : log.calls()) {
        for (const std::string& prefix : prefixes) {
            if (call.rfind(prefix, 0) == 0) {
                kept.push_back(call);
                // An entry matching two prefixes is still kept once.
                break;
            }
        }
    }
    return kept;
}

void MonitorRig::load(std::int16_t cycleSeconds, std::int32_t startAfter) {
    cycle = PageCycle(CycleState{cycleSeconds, startAfter});
    window.show();
}

void MonitorRig::loadThreeAfterTheFirst(std::int16_t cycleSeconds) {
    givenFavorites(3);
    load(cycleSeconds, 1);
    log.clear();
    input.moves.clear();
}

}  // namespace velmora::test
