#pragma once

// Linux backend helper: the command line of a browser started here.
// Implements:
//   [x] the DevTools line on a pipe (--remote-debugging-pipe): no port
//   [x] the profile folder, then the switches every system gives
//   [x] the session's own display server under Wayland; no sandbox as root
//   [x] the user's extra switches from VELMORA_BROWSER_ARGS, split as a
//       shell would but with no shell; a value that does not split is left
//       out and reported once
//   [ ] expand anything in the user's switches

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace velmora::chromium {

// The arguments, after the program, for a browser on `profileFolder`.
QStringList browserArguments(const QString& profileFolder,
                             const std::vector<std::string>& switches);

}  // namespace velmora::chromium
