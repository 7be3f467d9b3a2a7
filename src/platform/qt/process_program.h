#pragma once

#include <QtGlobal>
#include <string>

namespace velmora::qt {

// The full path of the program file that process `processId` runs; empty
// when the system does not tell (no such process, or not ours to see).
std::string programOfProcess(qint64 processId);

}  // namespace velmora::qt
