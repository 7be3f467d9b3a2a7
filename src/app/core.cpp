#include "app/core.h"

#include "browser/support_page.h"
#include "platform/platform.h"

namespace velmora {

Core::Core(Platform& platform, CycleState cycleState, RandomSource& random, std::ostream& warnings,
           SwitchRoad road)
    : cycle(cycleState),
      collector(platform.favoritesFolder(), platform.fileSystem(), warnings),
      pointer(platform.userInput(), platform.monitorWindow()),
      session(platform.browserAutomation(), platform.dialogs(), pointer, SupportPageAddress),
      tray(platform.trayIcon(), platform.monitorWindow()),
      about(platform.monitorWindow(), platform.sysInfoViewer(), platform.processes(),
            platform.dialogs()),
      load(platform.monitorWindow(), platform.dialogs(), platform.userInput(), cycle, collector,
           random, favorites, session, tray),
      healer(warnings),
      preload(road, session, warnings),
      pageSwitch(platform.monitorWindow(), platform.userInput(), cycle, favorites, session, tray,
                 pointer, healer, preload),
      awake(platform.screenAwake()),
      unload(cycle, awake, session, tray, platform.processes()),
      controller(platform.monitorWindow(), platform.dialogs(), cycle, session, about, load,
                 pageSwitch, unload, awake, platform.serviceSupervisor()),
      remote(platform.monitorWindow(), cycle, favorites, load, pageSwitch, controller) {}

std::unique_ptr<Core> wireCore(Platform& platform, CycleState cycleState, RandomSource& random,
                               std::ostream& warnings, SwitchRoad road) {
    auto core = std::make_unique<Core>(platform, cycleState, random, warnings, road);
    core->session.setPageEvents(&core->healer);
    platform.monitorWindow().setEvents(&core->controller);
    platform.trayIcon().setEvents(&core->controller);
    platform.sessionInstance().setEvents(&core->remote);
    core->cycle.setListener(&platform.sessionInstance());
    return core;
}

}  // namespace velmora
