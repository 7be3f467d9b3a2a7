/*
 * Starts other programs detached, with an empty path or a failed start thrown as a Failure, and
 * ends this process at once after telling its listener.
 */
#include "platform/qt/qt_processes.h"

#include <QProcess>
#include <cstdio>
#include <cstdlib>

#include "platform/failure.h"

namespace velmora::qt {

QtProcesses::QtProcesses(ProgramEndListener* beforeEnd) : beforeEnd_(beforeEnd) {}

void QtProcesses::startProgram(const std::string& path) {
    if (path.empty() || !QProcess::startDetached(QString::fromStdString(path), {})) {
        throw Failure(FailureKind::FileNotFound, "File not found");
    }
}

void QtProcesses::endProgram() {
    if (beforeEnd_ != nullptr) {
        beforeEnd_->onProgramEnd();
    }
    // std::_Exit need not flush stdio buffers, so pending output is written first.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace velmora::qt
