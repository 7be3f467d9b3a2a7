#include "platform/qt/qt_notify_icons.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QWidget>
#include <algorithm>

#include "platform/qt/status_notifier_host.h"
#include "platform/qt/tray_icons.h"

namespace velmora::qt {

namespace {

// The shell's tip buffer ends in a NUL of its own.
constexpr std::size_t kShownTipLength = 63;

int mouseMessageOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return kWmLButtonUp;
        case QSystemTrayIcon::DoubleClick:
            return kWmLButtonDblClk;
        case QSystemTrayIcon::Context:
            return kWmRButtonUp;
        default:
            return 0;
    }
}

QString shownTip(const NotifyIconDataA& data) {
    const auto end = std::find(data.szTip.begin(), data.szTip.end(), '\0');
    const auto length = std::min<std::size_t>(end - data.szTip.begin(), kShownTipLength);
    return QString::fromLatin1(data.szTip.data(), static_cast<qsizetype>(length));
}

// The shell's callback: a mouse move to the icon's window, carrying the
// mouse message as its horizontal position.
void sendMouseMessage(std::uint32_t hWnd, int mouseMessage) {
    QWidget* window = QWidget::find(static_cast<WId>(hWnd));
    if (window == nullptr) {
        return;
    }
    const QPointF position(mouseMessage, 0);
    QMouseEvent move(QEvent::MouseMove, position, window->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

}  // namespace

QtNotifyIcons::QtNotifyIcons(const TrayIcons& icons, QMenu* hostMenu, QObject* parent)
    : QObject(parent), icons_(icons), hostMenu_(hostMenu) {}

bool QtNotifyIcons::notifyIcon(NotifyMessage message, const NotifyIconDataA& data) {
    const Key key{data.hWnd, data.uID};
    const auto found = trayIcons_.find(key);
    const bool present = found != trayIcons_.end();
    switch (message) {
        case NotifyMessage::Add:
            if (present) {
                return false;
            }
            add(key, data);
            return true;
        case NotifyMessage::Modify:
            if (present) {
                applyRecord(*found->second, data);
            }
            return present;
        case NotifyMessage::Delete:
            if (present) {
                remove(key);
            }
            return present;
    }
    return false;
}

const QSystemTrayIcon* QtNotifyIcons::trayIcon(std::uint32_t hWnd, std::uint32_t uID) const {
    const auto found = trayIcons_.find({hWnd, uID});
    return found == trayIcons_.end() ? nullptr : found->second;
}

void QtNotifyIcons::add(const Key& key, const NotifyIconDataA& data) {
    // Asked before the first icon is made, at the moment Qt asks.
    const bool hostMenu = hostOwnsMenu();
    auto* icon = new QSystemTrayIcon(this);
    if (hostMenu) {
        icon->setContextMenu(hostMenu_);
    }
    const std::uint32_t hWnd = data.hWnd;
    connect(icon, &QSystemTrayIcon::activated, this,
            [this, hWnd](QSystemTrayIcon::ActivationReason reason) {
                const int message = mouseMessageOf(reason);
                if (message == 0) {
                    return;
                }
                // Handled from the event loop, not inside the icon's own
                // mouse handler: the window may pop a menu up or delete the
                // icon in response.
                QMetaObject::invokeMethod(
                    this, [hWnd, message] { sendMouseMessage(hWnd, message); },
                    Qt::QueuedConnection);
            });
    applyRecord(*icon, data);
    icon->show();
    trayIcons_.emplace(key, icon);
}

bool QtNotifyIcons::hostOwnsMenu() {
    if (hostMenu_ == nullptr) {
        return false;
    }
    if (!statusNotifierHost_) {
        statusNotifierHost_ = statusNotifierHostPresent();
    }
    return *statusNotifierHost_;
}

void QtNotifyIcons::applyRecord(QSystemTrayIcon& icon, const NotifyIconDataA& data) const {
    icon.setIcon(icons_.icon(data.hIcon));
    icon.setToolTip(shownTip(data));
}

void QtNotifyIcons::remove(const Key& key) {
    QSystemTrayIcon* icon = trayIcons_.at(key);
    trayIcons_.erase(key);
    // The delete may come from a handler that one of the icon's clicks started.
    icon->hide();
    icon->deleteLater();
}

}  // namespace velmora::qt
