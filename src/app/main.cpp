// The velmora program: start-up.
//
// Implements: the start-up (argument string from argv[1..], --help and
// --version when either is the whole argument string, the requests for the
// running Velmora (--next, --status, ...) handed over before any display is
// needed, the session's one Velmora claimed, a second start showing the
// first one's window instead, or failing when that one does not answer,
// the command line read with its warnings on stderr, the clock-seeded
// generator), the core wired to the services of this system's platform by
// wireCore(), and the first show of the monitor window, inside which the
// load sequence runs.
// Does not: return from the event loop; the program ends only through the
// unload sequence, which ends the process at once.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/core.h"
#include "platform/platform.h"
#include "remote/request_words.h"
#include "startup/clock_seeded_random.h"
#include "startup/command_line.h"
#include "startup/program_request.h"

int main(int argc, char* argv[]) {
    using namespace velmora;

    // Taken before the toolkit removes the options it knows from argv.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string argumentText = argumentString(arguments);

    // Answered before any window or display is needed.
    switch (programRequest(argumentText)) {
        case ProgramRequest::Help:
            std::cout << usageText();
            return 0;
        case ProgramRequest::Version:
            std::cout << versionText() << '\n';
            return 0;
        case ProgramRequest::Remote:
            if (const auto answer = askSessionInstance(*remoteRequest(argumentText))) {
                std::cout << *answer << std::flush;
                return 0;
            }
            std::cerr << "velmora: no Velmora runs in this session\n";
            return 1;
        case ProgramRequest::Rotate:
            break;
    }

    const std::unique_ptr<Platform> platform = makePlatform(argc, argv);
    if (!platform) {
        return 1;
    }
    // A second start starts no second rotation, and ends well when the
    // first one answers: a service manager that restarts on failure must
    // not start it again and again. One that holds the session but does
    // not answer (frozen, or its remote lost) is a failure to report.
    if (!platform->sessionInstance().claim()) {
        if (!askSessionInstance(RemoteRequest::Show)) {
            std::cerr << "velmora: Velmora already runs in this session, but the running Velmora "
                         "did not answer within "
                      << kRequestAnswerMilliseconds / 1000 << " s; no window was shown\n";
            return 1;
        }
        std::cout << "velmora: Velmora already runs in this session; its window is shown\n"
                  << std::flush;
        return 0;
    }
    ClockSeededRandom random;
    const std::unique_ptr<Core> core =
        wireCore(*platform, readCommandLine(argumentText, std::cerr), random, std::cerr,
                 switchRoadFrom(std::getenv("VELMORA_SWITCH"), std::cerr));

    platform->monitorWindow().show();
    return platform->run();
}
