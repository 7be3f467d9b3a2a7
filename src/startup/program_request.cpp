#include "startup/program_request.h"

#include "about/app_info.h"

namespace velmora {

ProgramRequest programRequest(const std::string& arguments) {
    if (arguments == "--help") {
        return ProgramRequest::Help;
    }
    if (arguments == "--version") {
        return ProgramRequest::Version;
    }
    return ProgramRequest::Rotate;
}

std::string versionText() {
    return std::string(app_info::kTitle) + " " + std::to_string(app_info::kMajor) + "." +
           std::to_string(app_info::kMinor) + "." + std::to_string(app_info::kRevision);
}

std::string usageText() {
    return "Usage: velmora [SSSSPPPP]\n"
           "       velmora --help | --version\n"
           "\n"
           "Shows the Internet shortcuts in $HOME/Favorites one after another in one\n"
           "browser window, from a tray icon.\n"
           "\n"
           "The argument string holds two numbers at fixed positions, no separator:\n"
           "  characters 1 to 4  seconds per page (absent or 0: 120)\n"
           "  characters 5 to 8  the favorite to start after (absent or 0: random)\n"
           "\n"
           "Examples:\n"
           "  velmora 0030        30 seconds a page, random start\n"
           "  velmora 00150004    15 seconds a page, first shows favorite 5\n"
           "\n"
           "A Chromium-family browser answering on 127.0.0.1:9222 is used when one\n"
           "runs; otherwise Velmora starts chromium with a temporary profile.\n"
           "See velmora(1).\n";
}

}  // namespace velmora
