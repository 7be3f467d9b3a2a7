/*
 * Shows message boxes and the About dialog modally, each call returning once its window is closed,
 * and switches the application's wait cursor.
 */
#include "platform/qt/qt_dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "platform/qt/screen_twips.h"

namespace velmora::qt {

QtDialogs::QtDialogs(std::string applicationTitle, IconPictures pictures)
    : applicationTitle_(std::move(applicationTitle)), pictures_(std::move(pictures)) {}

void QtDialogs::messageBox(const std::string& text, const std::string& title) {
    // An empty title falls back to the application's.
    const std::string& caption = title.empty() ? applicationTitle_ : title;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

void QtDialogs::showAboutModal(AboutWindowEvents& events) {
    QtAboutDialog dialog(twipsPerPixelX(), pictures_, events);
    // Runs before exec() so that the texts and icons are set when the dialog appears.
    events.onLoad(dialog);
    dialog.exec();
}

// Repeating a pointer changes nothing: two Hourglass calls need only one Default to undo them.
void QtDialogs::setMousePointer(MousePointer pointer) {
    // Override cursors stack; keep at most one of ours on the stack.
    if (pointer == MousePointer::Hourglass && !hourglass_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        hourglass_ = true;
    } else if (pointer == MousePointer::Default && hourglass_) {
        QGuiApplication::restoreOverrideCursor();
        hourglass_ = false;
    }
}

}  // namespace velmora::qt
