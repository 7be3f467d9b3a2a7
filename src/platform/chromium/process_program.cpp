/*
 * Resolves a process's /proc exe link to a path; ids of zero or below give an empty string.
 */
#include "platform/chromium/process_program.h"

#include <QFileInfo>

namespace velmora::chromium {

std::string programOfProcess(qint64 processId) {
    if (processId <= 0) {
        return {};
    }
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(processId)).symLinkTarget().toStdString();
}

}  // namespace velmora::chromium
