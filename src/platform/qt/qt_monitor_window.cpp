/*
 * Builds the fixed-size monitor window with its progress bar, timer and tray menu, and turns what
 * happens to them into calls on the one listener in events_. The callbacks read events_ when they
 * fire, so the listener may be set after construction, and what happens without one is dropped.
 * minimized_ is the state the core sees: setWindowState changes it from the program's side,
 * changeEvent from the window manager's, and both report a change through onResize.
 */
#include "platform/qt/qt_monitor_window.h"

#include <QCloseEvent>
#include <QCursor>

#include "platform/qt/screen_twips.h"
#include "platform/qt/tray_icons.h"
#include "tray/tray_menu.h"

namespace velmora::qt {

namespace {
constexpr int kClientWidth = 195;
constexpr int kClientHeight = 21;
constexpr int kTimerInterval = 1000;
}  // namespace

QtMonitorWindow::QtMonitorWindow(TrayIcons& icons)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      icons_(icons),
      progressBar_(new QtProgressBar(this,
                                     [this](int button, int shift, float x, float y) {
                                         if (events_ != nullptr) {
                                             events_->onProgressBarMouseUp(button, shift, x, y);
                                         }
                                     })),
      tickTimer_(this),
      trayMenu_("SysTray", this),
      icon_(icons.designIcon()) {
    setObjectName("monitorWindow");
    setWindowTitle("Velmora");
    setWindowIcon(icons_.icon(icon_));
    setFixedSize(kClientWidth, kClientHeight);
    progressBar_->setGeometry(0, 0, kClientWidth, kClientHeight);

    tickTimer_.setObjectName("tickTimer");
    // Qt's default coarse timer may be off by 5 percent, up to 50 ms of this second.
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
        // Kept by entry so that setMenuCaption can find the action again; the menu owns it.
        menuEntries_[designed.entry] = action;
    }
}

void QtMonitorWindow::show() {
    QWidget::show();
    // onLoad belongs to the first show only, so the listener has to be set before it. The flag
    // goes up before the call, so a handler that calls show() again does not load twice.
    if (!loaded_) {
        loaded_ = true;
        if (events_ != nullptr) {
            events_->onLoad();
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

bool QtMonitorWindow::isVisible() const {
    return QWidget::isVisible();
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
    // Recorded before Qt is asked to restore the window, so the state change that follows finds
    // both flags equal in changeEvent and onResize is not told a second time.
    minimized_ = minimized;
    if (!minimized && QWidget::isMinimized()) {
        // Clears the minimized bit alone and leaves the window's other state bits as they are.
        QWidget::setWindowState(QWidget::windowState() & ~Qt::WindowMinimized);
    }
    if (events_ != nullptr) {
        events_->onResize();
    }
}

void QtMonitorWindow::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

std::uint32_t QtMonitorWindow::handle() const {
    // winId() creates the native window if there is none yet, even before the first show.
    return static_cast<std::uint32_t>(winId());
}

float QtMonitorWindow::width() const {
    // Measured with the frame, in twips: at 15 twips per pixel the 195 pixel client area alone
    // makes 2925, and any side borders add to that.
    return static_cast<float>(frameGeometry().width()) * qt::twipsPerPixelX();
}

float QtMonitorWindow::height() const {
    return static_cast<float>(frameGeometry().height()) * qt::twipsPerPixelY();
}

void QtMonitorWindow::setIcon(IconHandle icon) {
    icon_ = icon;
    setWindowIcon(icons_.icon(icon));
}

ImageList& QtMonitorWindow::iconList() {
    return icons_;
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
        if (events_ != nullptr) {
            events_->onResize();
        }
    }
}

void QtMonitorWindow::closeEvent(QCloseEvent* event) {
    // The unload sequence ends the program; nothing cancels a close.
    event->accept();
    if (events_ != nullptr) {
        events_->onUnload();
    }
}

}  // namespace velmora::qt
