// The real velmora program started with no display at all.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "integration/program_run.h"

namespace velmora {
namespace {

// Runs velmora with `arguments` in an environment without DISPLAY and
// WAYLAND_DISPLAY, and an empty HOME, so that nothing else is found either.
test::ProgramRun runWithoutDisplay(const QStringList& arguments, const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("XDG_SESSION_TYPE", "tty");
    environment.insert("HOME", home);
    return test::runToEnd(VELMORA_PROGRAM, arguments, environment);
}

class NoDisplay : public testing::Test {
protected:
    QTemporaryDir home;
};

TEST_F(NoDisplay, TheProgramSaysSoOnStandardErrorAndFails) {
    const test::ProgramRun run = runWithoutDisplay({"00050001"}, home.path());

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("no display to run on"))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("DISPLAY")) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.isEmpty());
}

TEST_F(NoDisplay, HelpAndVersionNeedNone) {
    for (const QString& request : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        const test::ProgramRun run = runWithoutDisplay({request}, home.path());

        EXPECT_EQ(run.exitCode, 0) << request.toStdString();
        EXPECT_FALSE(run.standardOutput.isEmpty()) << request.toStdString();
        EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();
    }
}

}  // namespace
}  // namespace velmora
