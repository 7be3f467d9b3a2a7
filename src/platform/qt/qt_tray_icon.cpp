#include "platform/qt/qt_tray_icon.h"

#include <QSystemTrayIcon>

#include "platform/qt/tray_frames.h"

namespace velmora::qt {

namespace {

std::optional<TrayClick> trayClickOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return TrayClick::Click;
        case QSystemTrayIcon::DoubleClick:
            return TrayClick::DoubleClick;
        case QSystemTrayIcon::Context:
            return TrayClick::ContextRequest;
        default:
            return std::nullopt;
    }
}

}  // namespace

QtTrayIcon::QtTrayIcon(const TrayFrames& frames, QMenu* hostMenu, HostQuestion statusNotifierHost,
                       QObject* parent)
    : QObject(parent),
      frames_(frames),
      hostMenu_(hostMenu),
      askHost_(std::move(statusNotifierHost)) {}

bool QtTrayIcon::show(IconHandle icon, const std::string& tip) {
    if (trayIcon_ != nullptr) {
        return false;
    }
    // Asked before the first icon is made, at the moment Qt asks.
    const bool hostMenu = hostOwnsMenu();
    trayIcon_ = new QSystemTrayIcon(this);
    if (hostMenu) {
        trayIcon_->setContextMenu(hostMenu_);
    }
    connect(trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    paint(*trayIcon_, icon, tip);
    trayIcon_->show();
    return true;
}

bool QtTrayIcon::update(IconHandle icon, const std::string& tip) {
    if (trayIcon_ == nullptr) {
        return false;
    }
    paint(*trayIcon_, icon, tip);
    return true;
}

bool QtTrayIcon::hide() {
    if (trayIcon_ == nullptr) {
        return false;
    }
    // The hide may come from a handler that one of the icon's clicks started.
    trayIcon_->hide();
    trayIcon_->deleteLater();
    trayIcon_ = nullptr;
    return true;
}

void QtTrayIcon::paint(QSystemTrayIcon& trayIcon, IconHandle icon, const std::string& tip) const {
    trayIcon.setIcon(frames_.icon(icon));
    trayIcon.setToolTip(QString::fromLatin1(tip.data(), static_cast<qsizetype>(tip.size())));
}

void QtTrayIcon::activated(int reason) {
    const std::optional<TrayClick> click =
        trayClickOf(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    if (!click) {
        return;
    }
    // Told from the event loop, not inside the icon's own mouse handler: the
    // core may pop a menu up or remove the icon in response.
    QMetaObject::invokeMethod(
        this,
        [this, click = *click] {
            if (events_ != nullptr) {
                events_->onTrayClick(click);
            }
        },
        Qt::QueuedConnection);
}

bool QtTrayIcon::hostOwnsMenu() {
    if (hostMenu_ == nullptr || !askHost_) {
        return false;
    }
    if (!statusNotifierHost_) {
        statusNotifierHost_ = askHost_();
    }
    return *statusNotifierHost_;
}

}  // namespace velmora::qt
