#include "platform/chromium/chromium_launcher.h"

#include "platform/chromium/browser_command_line.h"
#include "platform/chromium/browser_program.h"
#include "platform/chromium/profile_folder.h"
#include "platform/chromium/started_browser.h"

namespace velmora::chromium {

void ChromiumLauncher::removeAbandonedProfiles() {
    ProfileFolder::removeAbandoned();
}

std::unique_ptr<cdp::LaunchedBrowser> ChromiumLauncher::launch(
    const std::vector<std::string>& switches, std::chrono::milliseconds timeout) {
    const QString program = findBrowserProgram();
    auto profile = ProfileFolder::make();
    const QStringList arguments = browserArguments(profile->path(), switches);
    return StartedBrowser::start(program, arguments, std::move(profile), timeout);
}

std::unique_ptr<cdp::Transport> ChromiumLauncher::connect(std::uint16_t port,
                                                          std::chrono::milliseconds timeout) {
    return running_.connect(port, timeout);
}

}  // namespace velmora::chromium
