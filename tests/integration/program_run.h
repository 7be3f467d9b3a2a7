#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace velmora::test {

// How a program that a test ran to its end ended, and what it wrote.
struct ProgramRun {
    // -1 when it crashed or did not end in time (it is then killed).
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Runs `program` with `arguments` in `environment` until it ends, up to a
// deadline.
ProgramRun runToEnd(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace velmora::test
