// Holds one notification icon through the Qt backend, for tests that run it
// on an X display of their own. Adds the icon at start and prints
//   tray available <0|1>
//   added <0|1>
// then runs until its standard input ends, when it deletes the icon, prints
//   deleted <0|1>
// and exits with 0.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <cstdio>

#include "platform/qt/qt_notify_icons.h"
#include "platform/qt/tray_icons.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velmora::qt::TrayIcons icons;
    velmora::qt::QtNotifyIcons shell(icons);

    velmora::NotifyIconDataA record;
    record.cbSize = 88;
    record.hWnd = 1;
    record.uID = 1;
    record.uFlags = 7;
    record.uCallbackMessage = 512;
    record.hIcon = icons.designIcon();
    record.szTip = {'V', 'e', 'l', 'm', 'o', 'r', 'a', '\0'};

    std::printf("tray available %d\n", QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0);
    std::printf("added %d\n", shell.notifyIcon(velmora::NotifyMessage::Add, record) ? 1 : 0);
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            return;
        }
        input.setEnabled(false);
        std::printf("deleted %d\n",
                    shell.notifyIcon(velmora::NotifyMessage::Delete, record) ? 1 : 0);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
