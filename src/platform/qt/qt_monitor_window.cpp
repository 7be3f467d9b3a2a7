#include "platform/qt/qt_monitor_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/tray_frames.h"
#include "tray/tray_menu.h"

namespace velmora::qt {

namespace {
constexpr int kClientWidth = 195;
constexpr int kClientHeight = 21;
constexpr int kTimerInterval = 1000;
}  // namespace

QtMonitorWindow::QtMonitorWindow(TrayFrames& frames, Raise raise)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      frames_(frames),
      raise_(std::move(raise)),
      progressBar_(new QtProgressBar(this,
                                     [this] {
                                         if (events_ != nullptr) {
                                             events_->onProgressBarClicked();
                                         }
                                     })),
      tickTimer_(this),
      trayMenu_("SysTray", this),
      icon_(frames.designIcon()) {
    setObjectName("monitorWindow");
    setWindowTitle("Velmora");
    setWindowIcon(frames_.icon(icon_));
    setFixedSize(kClientWidth, kClientHeight);
    progressBar_->setGeometry(0, 0, kClientWidth, kClientHeight);

    tickTimer_.setObjectName("tickTimer");
    tickTimer_.setTimerType(Qt::PreciseTimer);
    tickTimer_.setInterval(kTimerInterval);
    connect(&tickTimer_, &QTimer::timeout, this, [this] {
        if (events_ != nullptr) {
            events_->onTimer();
        }
    });

    trayMenu_.setObjectName("trayMenu");
    for (const TrayMenuEntry& designed : kTrayMenu) {
        QAction* action = trayMenu_.addAction(QString::fromUtf8(designed.caption));
        action->setObjectName(designed.name);
        connect(action, &QAction::triggered, this, [this, entry = designed.entry] {
            if (events_ != nullptr) {
                events_->onMenuClick(entry);
            }
        });
        menuEntries_[designed.entry] = action;
    }
}

void QtMonitorWindow::show() {
    QWidget::show();
    if (!loaded_) {
        loaded_ = true;
        if (events_ != nullptr) {
            events_->onOpened();
        }
    }
}

void QtMonitorWindow::refresh() {
    // repaint() paints before it returns, where update() would wait for the event loop.
    QWidget::repaint();
}

void QtMonitorWindow::hide() {
    QWidget::hide();
}

WindowState QtMonitorWindow::windowState() const {
    return minimized_ ? WindowState::Minimized : WindowState::Normal;
}

void QtMonitorWindow::setWindowState(WindowState state) {
    // Minimizing only records the state: the core hides a minimized window
    // at once, and asking the window manager to iconify a window that is
    // being withdrawn can leave it iconic when it is shown again.
    const bool minimized = state == WindowState::Minimized;
    if (minimized == minimized_) {
        return;
    }
    minimized_ = minimized;
    if (!minimized && QWidget::isMinimized()) {
        QWidget::setWindowState(QWidget::windowState() & ~Qt::WindowMinimized);
    }
    tellState();
}

void QtMonitorWindow::tellState() {
    if (events_ == nullptr) {
        return;
    }
    if (minimized_) {
        events_->onMinimized();
    } else {
        events_->onRestored();
    }
}

void QtMonitorWindow::bringToFront() {
    if (raise_) {
        raise_(winId());
        return;
    }
    raise();
    activateWindow();
}

void QtMonitorWindow::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

PixelSize QtMonitorWindow::outerSize() const {
    const QRect frame = frameGeometry();
    return {frame.width(), frame.height()};
}

ScreenDensity QtMonitorWindow::screenDensity() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

void QtMonitorWindow::setIcon(IconHandle icon) {
    icon_ = icon;
    setWindowIcon(frames_.icon(icon));
}

ImageList& QtMonitorWindow::iconList() {
    return frames_;
}

void QtMonitorWindow::setTimerEnabled(bool enabled) {
    // Enabling a running timer must not restart its second.
    if (enabled && !tickTimer_.isActive()) {
        tickTimer_.start();
    } else if (!enabled) {
        tickTimer_.stop();
    }
}

void QtMonitorWindow::setMenuCaption(MenuEntry entry, const std::string& caption) {
    // at() throws std::out_of_range for an entry that kTrayMenu does not list.
    menuEntries_.at(entry)->setText(QString::fromStdString(caption));
}

void QtMonitorWindow::popupMenu() {
    // exec() returns when the menu closes, but runs its own event loop until then, so timer ticks
    // can reach the listener while it is open.
    trayMenu_.exec(QCursor::pos());
}

void QtMonitorWindow::unload() {
    // Goes through closeEvent like the title bar's close button, so onUnload is told from one
    // place.
    close();
}

void QtMonitorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A minimize or restore through the window manager or the task bar.
    if (event->type() == QEvent::WindowStateChange && QWidget::isMinimized() != minimized_) {
        minimized_ = QWidget::isMinimized();
        tellState();
    }
}

void QtMonitorWindow::closeEvent(QCloseEvent* event) {
    // The unload sequence ends the program; nothing cancels a close.
    event->accept();
    if (events_ != nullptr) {
        events_->onClosed();
    }
}

}  // namespace velmora::qt
