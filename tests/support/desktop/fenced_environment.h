#pragma once

#include <QString>

namespace velmora::test {

// Sets up the process for tests that start real browsers: a private network
// namespace with only loopback up (when the system allows it), a short
// TMPDIR of its own with the state folder (XDG_STATE_HOME) in it, and the fenced browser first on
// PATH. Call it first thing in main(), before any thread starts; removeTemporaryFolder() at the
// end.
void fenceBrowsers();
void removeTemporaryFolder();

// The fenced browser wrapper, for tests that start a browser themselves.
QString fencedBrowser();
// The flags every browser a test starts gets.
QStringList browserTestFlags();

}  // namespace velmora::test
