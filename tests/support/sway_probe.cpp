/*
 * Runs swaymsg and grim as child processes and reads what they print: the layout tree as JSON,
 * walked recursively for windows, and a screen picture, scanned for pointer pixels. Each query
 * runs its command anew, so an answer holds only for the moment it was taken. One helper turns a
 * command that cannot start, hangs or fails into an empty value, which the public methods pass on
 * as no window, no names, a null image or false.
 */
#include "support/sway_probe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>

namespace velmora::test_support {

namespace {

constexpr int kCommandMilliseconds = 10000;

std::optional<QByteArray> run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kCommandMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    // Success without output still returns a value, an empty array; click() depends on that, as it
    // tests only whether its commands succeeded.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QJsonObject tree() {
    const auto output = run("swaymsg", {"-r", "-t", "get_tree"});
    // The empty object has no pid and no children, so a walk over it visits nothing.
    return output ? QJsonDocument::fromJson(*output).object() : QJsonObject();
}

SwayWindow windowOf(const QJsonObject& node) {
    QString appId = node.value("app_id").toString();
    // Xwayland windows have a null app_id, which toString() makes empty.
    if (appId.isEmpty()) {
        appId = node.value("window_properties").toObject().value("class").toString();
    }
    return {appId, node.value("name").toString()};
}

// Calls `visit` for every window (a node with a surface) below `node`.
template <typename Visit>
void forEachWindow(const QJsonObject& node, const Visit& visit) {
    if (node.contains("pid") && node.value("pid").toInt() > 0) {
        visit(node);
    }
    // Floating windows are kept in a list of their own. A missing list reads as an empty array,
    // which ends the recursion.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(children).toArray()) {
            forEachWindow(child.toObject(), visit);
        }
    }
}

}  // namespace

std::optional<SwayWindow> SwayProbe::focusedWindow() {
    std::optional<SwayWindow> focused;
    forEachWindow(tree(), [&](const QJsonObject& node) {
        // Only nodes with a pid get here, so focus on an empty workspace leaves the result empty.
        if (node.value("focused").toBool()) {
            focused = windowOf(node);
        }
    });
    return focused;
}

QStringList SwayProbe::windowNames() {
    QStringList names;
    forEachWindow(tree(), [&](const QJsonObject& node) { names << windowOf(node).name; });
    return names;
}

QImage SwayProbe::screenshot(bool withPointer) {
    QStringList arguments{"-t", "ppm"};
    if (withPointer) {
        arguments << "-c";
    }
    // The dash makes grim write to standard output, where run() collects the picture.
    arguments << "-";
    const auto output = run("grim", arguments);
    return output ? QImage::fromData(*output, "PPM") : QImage();
}

std::optional<QPoint> SwayProbe::pointerOnScreen(const QRect& area) {
    const QImage screen = screenshot(true);
    if (screen.isNull()) {
        return std::nullopt;
    }
    const auto isArrow = [](QRgb pixel) {
        const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        // All three channels must lie near the same end: (250, 245, 241) and (12, 8, 16) pass,
        // while mid grey and pure red do not.
        return low >= 0xf0 || high <= 0x10;
    };
    // Keeps pixel() within the image; an area wholly off the screen leaves the loops nothing to
    // do.
    const QRect searched = area.intersected(screen.rect());
    std::optional<QPoint> topLeft;
    for (int y = searched.top(); y <= searched.bottom(); ++y) {
        for (int x = searched.left(); x <= searched.right(); ++x) {
            if (isArrow(screen.pixel(x, y))) {
                // The axes are taken separately, so pixels at (12, 5) and (10, 7) give (10, 5),
                // which need not be an arrow pixel itself.
                topLeft = QPoint(topLeft ? std::min(topLeft->x(), x) : x,
                                 topLeft ? std::min(topLeft->y(), y) : y);
            }
        }
    }
    return topLeft;
}

bool SwayProbe::click(const QPoint& point, int button) {
    const QString name = QStringLiteral("button%1").arg(button);
    const QString x = QString::number(point.x());
    const QString y = QString::number(point.y());
    // The order matters: the press lands where the pointer was just set, and a failed step stops
    // the rest.
    return run("swaymsg", {"seat", "seat0", "cursor", "set", x, y}) &&
           run("swaymsg", {"seat", "seat0", "cursor", "press", name}) &&
           run("swaymsg", {"seat", "seat0", "cursor", "release", name});
}

}  // namespace velmora::test_support
