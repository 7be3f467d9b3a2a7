// Holds one tray icon through the Qt backend, for tests that run it
// on an X display of their own. Adds the icon at start and prints
//   tray available <0|1>
//   added <0|1>
// then runs until its standard input ends, when it removes the icon, prints
//   deleted <0|1>
// and exits with 0.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <cstdio>

#include "platform/qt/qt_tray_icon.h"
#include "platform/qt/tray_frames.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velmora::qt::TrayFrames icons;
    velmora::qt::QtTrayIcon shell(icons);

    std::printf("tray available %d\n", QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0);
    std::printf("added %d\n", shell.show(icons.designIcon(), "Velmora") ? 1 : 0);
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            return;
        }
        input.setEnabled(false);
        std::printf("deleted %d\n", shell.hide() ? 1 : 0);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
