#include "platform/win32/win32_launcher.h"

#include <windows.h>

#include "platform/cdp/browser_endpoint.h"
#include "platform/cdp/profile_choice.h"
#include "platform/win32/win32_browser_program.h"
#include "platform/win32/win32_profile_files.h"
#include "platform/win32/win32_started_browser.h"
#include "platform/win32/winhttp_websocket_transport.h"

namespace velmora::win32 {

std::string commandLineWord(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string word = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        word.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        word += c;
    }
    // Before the closing quote, too.
    word.append(backslashes * 2, '\\');
    return word + '"';
}

void Win32Launcher::removeAbandonedProfiles() {
    cdp::ProfileFolder::removeAbandoned(*files_, cdp::keptProfilePath(*files_));
}

std::unique_ptr<cdp::LaunchedBrowser> Win32Launcher::launch(
    const std::vector<std::string>& switches, std::chrono::milliseconds) {
    const std::string program = findBrowserProgram();
    auto profile = cdp::chooseProfile(files_);
    std::string commandLine = commandLineWord(program);
    for (const auto& value :
         {std::string("--remote-debugging-port=0"), "--user-data-dir=" + profile->path()}) {
        commandLine.append(1, ' ').append(commandLineWord(value));
    }
    for (const auto& value : switches) {
        commandLine.append(1, ' ').append(commandLineWord(value));
    }
    return StartedBrowser::start(program, std::move(commandLine), std::move(profile));
}

std::unique_ptr<cdp::Transport> Win32Launcher::connect(std::uint16_t port,
                                                       std::chrono::milliseconds timeout) {
    const auto answer = httpGet(port, "/json/version", timeout);
    const auto path = answer ? cdp::browserEndpointPath(*answer) : std::nullopt;
    // No answer and an answer without an endpoint path both end here, as null.
    if (!path) {
        return nullptr;
    }
    return WinHttpWebSocketTransport::open(port, *path, timeout);
}

}  // namespace velmora::win32
