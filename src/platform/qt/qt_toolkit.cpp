/*
 * Serves the core's requests for message boxes, the busy pointer, screen scale, program start, a
 * file test and the process end directly through Qt. The calls are independent of each other
 * except for setMousePointer, which remembers in hourglass_ whether its cursor is up.
 */
#include "platform/qt/qt_toolkit.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "about/app_info.h"
#include "platform/failure.h"

namespace velmora::qt {

QtToolkit::QtToolkit(std::function<void()> beforeEnd) : beforeEnd_(std::move(beforeEnd)) {}

std::string QtToolkit::applicationTitle() const {
    return app_info::kTitle;
}

void QtToolkit::messageBox(const std::string& text, const std::string& title) {
    const std::string caption = title.empty() ? applicationTitle() : title;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    // Blocks until the user dismisses the box.
    box.exec();
}

void QtToolkit::setMousePointer(MousePointer pointer) {
    // Override cursors stack; keep at most one of ours on the stack.
    if (pointer == MousePointer::Hourglass && !hourglass_) {
        // Asking for the hourglass twice pushes one cursor, so a single Default takes it off
        // again.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        hourglass_ = true;
    } else if (pointer == MousePointer::Default && hourglass_) {
        QGuiApplication::restoreOverrideCursor();
        hourglass_ = false;
    }
}

float QtToolkit::twipsPerPixelX() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
    // At 144 dots per inch this gives 1440 / 144 = 10; a missing screen or a density of zero or
    // less counts as 96.
    return static_cast<float>(1440.0 / (dpi > 0 ? dpi : 96.0));
}

void QtToolkit::startProgram(const std::string& path) {
    if (path.empty() || !QProcess::startDetached(QString::fromStdString(path), {})) {
        throw Failure(53, "File not found");
    }
}

bool QtToolkit::fileExists(const std::string& path) const {
    const QFileInfo info(QString::fromStdString(path));
    // exists() is also true for a folder, which isFile() rules out.
    return info.exists() && info.isFile();
}

void QtToolkit::endProgram() {
    if (beforeEnd_) {
        // Has to come first, since std::_Exit runs no destructors that could tidy up later.
        beforeEnd_();
    }
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace velmora::qt
