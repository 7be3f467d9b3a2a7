/*
 * Finds an icon by its colours in screen grabs and reads its menu over D-Bus, two paths that share
 * no state. For the picture, xdotool lists the host's visible windows, each one's rectangle is
 * grabbed, and the box around matching pixels is moved back to screen coordinates. For the menu,
 * the watcher's items are matched to a process id, the item names its menu object, and one level
 * of that menu is decoded. A lookup that fails on the way ends in an empty result.
 */
#include "support/status_notifier_probe.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

namespace velmora::test_support {

namespace {

constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
constexpr int kXdotoolMilliseconds = 10000;

QString xdotoolOutput(const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    // This is false as well when xdotool could not start, so a missing program and a hang both
    // read as empty output. The second wait lets the killed process end before QProcess is
    // destroyed.
    if (!process.waitForFinished(kXdotoolMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int shellValue(const QString& output, const QString& name) {
    // The multiline option lets ^ and $ match at each line, so "X" finds the line "X=-12" and
    // gives -12. A name that is missing gives 0, which leaves the rectangle of a vanished window
    // empty.
    const auto match =
        QRegularExpression("^" + name + "=(-?\\d+)$", QRegularExpression::MultilineOption)
            .match(output);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The globe's ocean or its lit band: colours a panel's own drawing has not.
bool isIconPixel(const QColor& colour) {
    // Both tests compare channels, so greys and white pass neither: (30, 110, 200) is ocean as 200
    // > 110, (240, 200, 90) is band, (200, 200, 200) is nothing.
    const bool ocean = colour.blue() > colour.red() + 80 && colour.blue() > 120;
    const bool band = colour.red() > 200 && colour.green() > 160 && colour.blue() < 140;
    return ocean || band;
}

// The icon on the screen within `area`.
std::optional<QRect> iconOnScreenIn(const QRect& area) {
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage();
    const auto icon = iconIn(image);
    // The find counts from the corner of the grab: (5, 3) in an area that starts at (1000, 20)
    // becomes (1005, 23).
    return icon ? std::optional(icon->translated(area.topLeft())) : std::nullopt;
}

// The object path and service of the item that process `pid` registered.
std::optional<std::pair<QString, QString>> itemOf(qint64 pid) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const QString& item : StatusNotifierProbe::registeredItems()) {
        // A bus name holds no slash, so the first one starts the path: ":1.52/Item" splits into
        // ":1.52" and "/Item". A bare service name gets the usual path.
        const qsizetype slash = item.indexOf('/');
        const QString service = slash < 0 ? item : item.left(slash);
        const QString path = slash < 0 ? QStringLiteral("/StatusNotifierItem") : item.mid(slash);
        // A failed reply has the value 0, so an item whose owner has left the bus matches no real
        // process.
        if (bus.interface()->servicePid(service).value() == static_cast<uint>(pid)) {
            return std::pair{service, path};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QRect> iconIn(const QImage& image) {
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isIconPixel(image.pixelColor(x, y))) {
                // Uniting with a null rectangle gives the other one, so the first matching pixel
                // starts the box.
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    // Drops stray specks, such as a box of 3 by 10, and the null rectangle left when nothing
    // matched.
    if (found.width() < 4 || found.height() < 4) {
        return std::nullopt;
    }
    return found;
}

QRect windowGeometry(const QString& window) {
    const QString geometry = xdotoolOutput({"getwindowgeometry", "--shell", window});
    return {shellValue(geometry, "X"), shellValue(geometry, "Y"), shellValue(geometry, "WIDTH"),
            shellValue(geometry, "HEIGHT")};
}

std::optional<QRect> StatusNotifierProbe::iconOnScreen() const {
    const QStringList windows = xdotoolOutput({"search", "--onlyvisible", "--class", hostClass_})
                                    .split('\n', Qt::SkipEmptyParts);
    for (const QString& window : windows) {
        const QRect area = windowGeometry(window);
        // Also passes over the 0 by 0 geometry of a window that closed after the search.
        if (area.width() > 8 && area.height() > 8) {
            if (auto icon = iconOnScreenIn(area)) {
                return icon;
            }
        }
    }
    return std::nullopt;
}

QStringList StatusNotifierProbe::registeredItems() {
    QDBusInterface watcher(kWatcher, "/StatusNotifierWatcher", kWatcher,
                           QDBusConnection::sessionBus());
    return watcher.property("RegisteredStatusNotifierItems").toStringList();
}

QStringList StatusNotifierProbe::exportedMenuLabels(qint64 pid) {
    const auto item = itemOf(pid);
    if (!item) {
        return {};
    }
    QDBusInterface icon(item->first, item->second, "org.kde.StatusNotifierItem",
                        QDBusConnection::sessionBus());
    const auto menuPath = icon.property("Menu").value<QDBusObjectPath>().path();
    if (menuPath.isEmpty()) {
        return {};
    }
    QDBusInterface menu(item->first, menuPath, "com.canonical.dbusmenu",
                        QDBusConnection::sessionBus());
    // Parent 0 is the menu's root, depth 1 stops at its direct children, and the empty list asks
    // for all properties.
    const QDBusMessage reply = menu.call("GetLayout", 0, 1, QStringList());
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
        return {};
    }
    // (revision, (id, properties, [children as variants of the same shape]))
    const auto root = reply.arguments().at(1).value<QDBusArgument>();
    QStringList labels;
    int id = 0;
    QVariantMap properties;
    // The argument is read like a stream, so structures and fields must be taken in the order they
    // were sent.
    root.beginStructure();
    root >> id >> properties;
    root.beginArray();
    while (!root.atEnd()) {
        QDBusVariant child;
        root >> child;
        // Each child has a reader of its own; what is left unread in it does not move the position
        // in the root's array.
        const auto entry = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        entry.beginStructure();
        entry >> childId >> childProperties;
        // An entry without a label adds an empty string, so the list keeps the menu's positions.
        labels << childProperties.value("label").toString();
    }
    root.endArray();
    root.endStructure();
    return labels;
}

}  // namespace velmora::test_support
