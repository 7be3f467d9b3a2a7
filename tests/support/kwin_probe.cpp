/*
 * Observes the compositor through its log. The constructor notes where the log ends and gets the
 * script running over D-Bus; from then on linesSince() picks out the script's lines and the two
 * public readers parse them. Each read starts again at start_, so a later call returns the earlier
 * events too, not just the new ones.
 */
#include "support/kwin_probe.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFile>
#include <QFileInfo>

namespace velmora::test_support {

namespace {

// Serves both as the name the script is loaded under and as the word linesSince() looks for; the
// script text spells it out, so the two must change together.
constexpr const char* kScriptName = "velmora-probe";

// Each line: "js: velmora-probe <kind> <fields, blank-separated>"; the
// caption, last, may hold blanks.
constexpr const char* kScript = R"(
workspace.clientActivated.connect(function (window) {
    if (window) {
        print("velmora-probe activated " + window.pid + " " + window.resourceClass + " " +
              window.caption);
    }
});
workspace.cursorPosChanged.connect(function () {
    print("velmora-probe pointer " + workspace.cursorPos.x + " " + workspace.cursorPos.y);
});
)";

QDBusInterface scripting() {
    return QDBusInterface("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting",
                          QDBusConnection::sessionBus());
}

}  // namespace

KWinProbe::KWinProbe() : log_(qEnvironmentVariable("KWIN_LOG")) {
    // Measured before the script is loaded, so that none of its first lines are missed.
    start_ = QFileInfo(log_).size();
    QDBusInterface kwin = scripting();
    const QDBusReply<bool> loaded = kwin.call("isScriptLoaded", QString(kScriptName));
    // A script loaded by an earlier probe keeps printing to the log, so there is nothing more to
    // do. An error reply falls through to loading.
    if (loaded.isValid() && loaded.value()) {
        return;
    }
    // Beside the log, where the compositor's user may read it.
    const QString path = QFileInfo(log_).absolutePath() + "/velmora-probe.js";
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    script.write(kScript);
    // Closing flushes the text to disk before KWin is told to read the file by its path.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                          QFile::ReadOther);
    kwin.call("loadScript", path, QString(kScriptName));
    // Loading alone does not run the script; start does, so it has to come second.
    kwin.call("start");
}

QStringList KWinProbe::linesSince(const QString& kind) const {
    QFile file(log_);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(start_)) {
        return lines;
    }
    // For "pointer" the line "js: velmora-probe pointer 10 20" yields "10 20". The blank at the
    // end stops a longer kind with the same beginning from matching.
    const QString prefix = QString("js: %1 %2 ").arg(kScriptName, kind);
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix)) {
            lines.append(line.mid(prefix.size()));
        }
    }
    return lines;
}

QVector<QPoint> KWinProbe::pointerPlaces() const {
    QVector<QPoint> places;
    for (const QString& line : linesSince("pointer")) {
        const QStringList fields = line.split(' ');
        if (fields.size() == 2) {
            places.append(QPoint(fields[0].toInt(), fields[1].toInt()));
        }
    }
    return places;
}

QVector<KWinActivation> KWinProbe::activations() const {
    QVector<KWinActivation> activations;
    for (const QString& line : linesSince("activated")) {
        const QStringList fields = line.split(' ');
        // Two fields are enough because an empty caption leaves only a trailing blank, which
        // trimming has removed. Otherwise "812 editor My notes" gives process 812, class "editor"
        // and the rejoined caption "My notes".
        if (fields.size() >= 2) {
            activations.append({fields[0].toLongLong(), fields[1], fields.mid(2).join(' ')});
        }
    }
    return activations;
}

}  // namespace velmora::test_support
