/*
 * Turns questions about the desktop into blocking method calls on the session bus. The probe's
 * questions pass through askProbe(), while switching extensions and activating windows use call()
 * directly. An error reply is not thrown: it becomes a neutral answer such as an empty path, 0 or
 * false.
 */
#include "support/gnome_shell_probe.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>

namespace velmora::test_support {

namespace {

const QString kShell = "org.gnome.Shell";

QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                  const QList<QVariant>& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kShell, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

// The probe's answer, or nothing.
QList<QVariant> askProbe(const QString& method) {
    const QDBusMessage reply = call("/org/velmora/TestProbe", "org.velmora.TestProbe", method);
    // An empty list stands for an error as well as for a reply without values, so callers check
    // the size before they index.
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments() : QList<QVariant>();
}

}  // namespace

bool GnomeShellProbe::enable() {
    return setExtension("velmora-probe@velmora.org", true);
}

bool GnomeShellProbe::setExtension(const QString& uuid, bool enabled) {
    return call("/org/gnome/Shell", "org.gnome.Shell.Extensions",
                enabled ? "EnableExtension" : "DisableExtension", {uuid})
               .type() == QDBusMessage::ReplyMessage;
}

QPoint GnomeShellProbe::pointerPlace() {
    const QList<QVariant> place = askProbe("PointerPlace");
    return place.size() == 2 ? QPoint(place[0].toInt(), place[1].toInt()) : QPoint(-1, -1);
}

QVector<QPoint> GnomeShellProbe::takePointerPath() {
    QVector<QPoint> path;
    const QList<QVariant> answer = askProbe("TakePointerPath");
    if (answer.isEmpty()) {
        return path;
    }
    // The array arrives still packed and is read in place. It must be const: on a non-const
    // QDBusArgument, beginStructure() picks the overload that writes.
    const QDBusArgument places = answer[0].value<QDBusArgument>();
    places.beginArray();
    while (!places.atEnd()) {
        int x = 0;
        int y = 0;
        // Each element is a structure of two ints; opening and closing it moves the reader on to
        // the next, which lets atEnd() end the loop.
        places.beginStructure();
        places >> x >> y;
        places.endStructure();
        path.append(QPoint(x, y));
    }
    places.endArray();
    return path;
}

qint64 GnomeShellProbe::focusedProcess() {
    const QList<QVariant> process = askProbe("FocusedProcess");
    return process.isEmpty() ? 0 : process[0].toLongLong();
}

bool GnomeShellProbe::activateProcessWindow(qint64 pid) {
    // The cast settles the type on the wire: a uint is sent as D-Bus type u, whereas a qint64
    // would go as x and not match a method that takes u.
    const QDBusMessage reply = call("/org/velmora/ShellWindows", "org.velmora.ShellWindows",
                                    "ActivateProcessWindow", {static_cast<uint>(pid)});
    // The order matters: the first value is read only once the reply is known to be normal and not
    // empty.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments()[0].toBool();
}

}  // namespace velmora::test_support
