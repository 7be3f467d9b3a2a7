/*
 * Runs swayidle as a child process whose commands append a word to a file in a temporary folder,
 * and reads that file back as the history of changes.
 */
#include "support/idle_watch.h"

#include <QFile>

namespace velmora::test_support {

namespace {

QString appendLine(const QString& word, const QString& log) {
    // Both values go in with one arg() call, so a "%1" inside the path would not be replaced.
    return QStringLiteral("echo %1 >> '%2'").arg(word, log);
}

}  // namespace

IdleWatch::IdleWatch(int timeoutSeconds) {
    const QString log = folder_.filePath("changes");
    // It says on stderr that it finds no system bus (for logind) in tests.
    swayidle_.setStandardOutputFile(QProcess::nullDevice());
    swayidle_.setStandardErrorFile(QProcess::nullDevice());
    swayidle_.start("swayidle", {"-w", "timeout", QString::number(timeoutSeconds),
                                 appendLine("idle", log), "resume", appendLine("active", log)});
    swayidle_.waitForStarted();
}

IdleWatch::~IdleWatch() {
    swayidle_.terminate();
    // Asks politely first and forces the end after five seconds.
    if (!swayidle_.waitForFinished(5000)) {
        swayidle_.kill();
        swayidle_.waitForFinished(5000);
    }
}

QStringList IdleWatch::changes() const {
    QFile log(folder_.filePath("changes"));
    // The file does not exist until the first change, which means no changes yet.
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace velmora::test_support
