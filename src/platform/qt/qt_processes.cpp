#include "platform/qt/qt_processes.h"

#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

#include "platform/failure.h"

namespace velmora::qt {

namespace {
constexpr int kFileNotFound = 53;
}  // namespace

QtProcesses::QtProcesses(ProgramEndListener* beforeEnd) : beforeEnd_(beforeEnd) {}

bool QtProcesses::programExists(const std::string& path) const {
    const QFileInfo info(QString::fromStdString(path));
    return info.exists() && info.isFile();
}

void QtProcesses::startProgram(const std::string& path) {
    if (path.empty() || !QProcess::startDetached(QString::fromStdString(path), {})) {
        throw Failure(kFileNotFound, "File not found");
    }
}

void QtProcesses::endProgram() {
    if (beforeEnd_ != nullptr) {
        beforeEnd_->onProgramEnd();
    }
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace velmora::qt
