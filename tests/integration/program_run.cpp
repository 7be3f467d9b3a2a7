/*
 * Starts a child process, blocks until it ends and returns its exit code with both outputs decoded
 * as UTF-8.
 */
#include "integration/program_run.h"

#include <QProcess>

namespace velmora::test {

namespace {

constexpr int kExitMilliseconds = 30000;

}  // namespace

ProgramRun runToEnd(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Also false when the program could not start; then, as on a timeout, both outputs come back
    // empty.
    if (!process.waitForFinished(kExitMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace velmora::test
