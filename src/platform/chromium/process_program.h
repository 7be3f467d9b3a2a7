#pragma once

// Linux backend helper.
// Implements:
//   [x] naming a process's program file from /proc
//   [ ] look at processes of other users it may not read

#include <QtGlobal>
#include <string>

namespace velmora::chromium {

// The full path of the program file that process `processId` runs; empty
// when the system does not tell (no such process, or not ours to see).
std::string programOfProcess(qint64 processId);

}  // namespace velmora::chromium
