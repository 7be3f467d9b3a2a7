// The real velmora program started with no display at all.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace velmora {
namespace {

constexpr int kExitMilliseconds = 20000;

struct ProgramRun {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Runs velmora with `arguments` in an environment without DISPLAY and
// WAYLAND_DISPLAY, and an empty HOME, so that nothing else is found either.
ProgramRun runWithoutDisplay(const QStringList& arguments, const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("XDG_SESSION_TYPE", "tty");
    environment.insert("HOME", home);
    QProcess velmora;
    velmora.setProcessEnvironment(environment);
    velmora.start(VELMORA_PROGRAM, arguments);
    if (!velmora.waitForFinished(kExitMilliseconds)) {
        velmora.kill();
        velmora.waitForFinished();
        return {};
    }
    return {velmora.exitStatus() == QProcess::NormalExit ? velmora.exitCode() : -1,
            QString::fromUtf8(velmora.readAllStandardOutput()),
            QString::fromUtf8(velmora.readAllStandardError())};
}

class NoDisplay : public testing::Test {
protected:
    QTemporaryDir home;
};

TEST_F(NoDisplay, TheProgramSaysSoOnStandardErrorAndFails) {
    const ProgramRun run = runWithoutDisplay({"00050001"}, home.path());

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("no display to run on"))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("DISPLAY")) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.isEmpty());
}

TEST_F(NoDisplay, HelpAndVersionNeedNone) {
    for (const QString& request : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        const ProgramRun run = runWithoutDisplay({request}, home.path());

        EXPECT_EQ(run.exitCode, 0) << request.toStdString();
        EXPECT_FALSE(run.standardOutput.isEmpty()) << request.toStdString();
        EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();
    }
}

}  // namespace
}  // namespace velmora
