#include "platform/chromium/browser_command_line.h"

#include <unistd.h>

#include <iostream>

#include "platform/chromium/shell_words.h"
#include "platform/linux_support/display_session.h"

namespace velmora::chromium {

namespace {

// Where the user hands extra switches to the browsers started here.
constexpr const char* kExtraSwitchesVariable = "VELMORA_BROWSER_ARGS";

QStringList extraSwitches() {
    const std::string value = qEnvironmentVariable(kExtraSwitchesVariable).toStdString();
    const auto words = shellWords(value);
    if (!words) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            std::cerr << "velmora: " << kExtraSwitchesVariable
                      << " is left out: a quote is left open or it ends in a backslash\n";
        }
        return {};
    }
    QStringList switches;
    for (const auto& word : *words) {
        switches << QString::fromStdString(word);
    }
    return switches;
}

}  // namespace

QStringList browserArguments(const QString& profileFolder,
                             const std::vector<std::string>& switches) {
    QStringList arguments = {
        QStringLiteral("--remote-debugging-pipe"),
        QStringLiteral("--user-data-dir=") + profileFolder,
    };
    for (const auto& value : switches) {
        arguments << QString::fromStdString(value);
    }
    // On the session's own display server: Chromium would otherwise run on
    // Xwayland under a Wayland compositor.
    if (linux_support::currentDisplaySession() == linux_support::DisplaySession::Wayland) {
        arguments << QStringLiteral("--ozone-platform=wayland");
    }
    // Chromium refuses to run as root inside its sandbox.
    if (geteuid() == 0) {
        arguments << QStringLiteral("--no-sandbox") << QStringLiteral("--test-type");
    }
    return arguments + extraSwitches();
}

}  // namespace velmora::chromium
