#include "startup/program_request.h"

#include "about/app_info.h"
#include "remote/request_words.h"

namespace velmora {

std::optional<RemoteRequest> remoteRequest(const std::string& arguments) {
    if (!arguments.starts_with("--")) {
        return std::nullopt;
    }
    // The whole rest of the string has to be a known word: "--next" is a request, while "--next 5"
    // looks up "next 5" and finds nothing.
    const std::optional<RemoteRequest> request = requestNamed(arguments.substr(2));
    // Show is what a second start asks; PlayPause is the media keys' own.
    if (request == RemoteRequest::Show || request == RemoteRequest::PlayPause) {
        // With no request returned, "--show" and "--play-pause" end up as Rotate in
        // programRequest().
        return std::nullopt;
    }
    return request;
}

ProgramRequest programRequest(const std::string& arguments) {
    // Tests whether a request is present, not which one; a caller that gets Remote calls
    // remoteRequest() again for the request itself.
    if (remoteRequest(arguments)) {
        return ProgramRequest::Remote;
    }
    if (arguments == "--help") {
        return ProgramRequest::Help;
    }
    if (arguments == "--version") {
        return ProgramRequest::Version;
    }
    // Also taken for an empty string and for a misspelt option, whose characters are then read as
    // the two number fields.
    return ProgramRequest::Rotate;
}

std::string versionText() {
    return std::string(app_info::kTitle) + " " + version::kText;
}

std::string usageText() {
    return "Usage: velmora [SSSSPPPP]\n"
           "       velmora --help | --version\n"
           "       velmora --next | --previous | --pause | --resume | --status\n"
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
           "One Velmora runs per session: a second start shows the running one's\n"
           "window and exits. These requests go to the running Velmora:\n"
           "  --next      show the next favorite now\n"
           "  --previous  show the favorite before the one on screen now\n"
           "  --pause     pause the rotation\n"
           "  --resume    let a paused rotation run on\n"
           "  --status    print the favorite on screen, the seconds left and the state\n"
           "On Linux it is also the media player \"velmora\" on the session bus (MPRIS).\n"
           "\n"
           "A Chromium-family browser answering on 127.0.0.1:9222 is used when one\n"
           "runs; otherwise Velmora starts chromium with a temporary profile.\n"
           "\n"
           "Environment:\n"
           "  VELMORA_BROWSER_ARGS  extra switches for a browser Velmora starts,\n"
           "                        such as --kiosk\n"
           "  VELMORA_SWITCH        navigate: load each page at its switch instead of\n"
           "                        out of sight before it\n"
           "See velmora(1).\n";
}

}  // namespace velmora
