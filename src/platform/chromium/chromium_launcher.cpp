/*
 * Carries out the driver's launch, connect and clean-up requests by combining the profile policy,
 * the program search, the command line and the two kinds of browser line.
 */
#include "platform/chromium/chromium_launcher.h"

#include "platform/cdp/profile_choice.h"
#include "platform/chromium/browser_command_line.h"
#include "platform/chromium/browser_program.h"
#include "platform/chromium/started_browser.h"

namespace velmora::chromium {

void ChromiumLauncher::removeAbandonedProfiles() {
    cdp::ProfileFolder::removeAbandoned(*files_, cdp::keptProfilePath(*files_));
}

std::unique_ptr<cdp::LaunchedBrowser> ChromiumLauncher::launch(
    const std::vector<std::string>& switches, std::chrono::milliseconds timeout) {
    // Looked up first, so that a missing browser throws before a profile is chosen.
    const QString program = findBrowserProgram();
    auto profile = cdp::chooseProfile(files_);
    // Built before the profile is moved into the started browser, since its path goes into
    // --user-data-dir.
    const QStringList arguments =
        browserArguments(QString::fromStdString(profile->path()), switches);
    return StartedBrowser::start(program, arguments, std::move(profile), timeout);
}

std::unique_ptr<cdp::Transport> ChromiumLauncher::connect(std::uint16_t port,
                                                          std::chrono::milliseconds timeout) {
    return running_.connect(port, timeout);
}

}  // namespace velmora::chromium
