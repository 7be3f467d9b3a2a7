#include "platform/chromium/websocket_transport.h"

#include <QNetworkProxy>
#include <QWebSocket>

#include "platform/linux_support/event_wait.h"

namespace velmora::chromium {

WebSocketTransport::WebSocketTransport() : socket_(new QWebSocket) {
    // The browser is on this machine; no proxy setting may send us elsewhere.
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->setMaxAllowedIncomingMessageSize(cdp::kMaxMessageBytes);
    socket_->setMaxAllowedIncomingFrameSize(cdp::kMaxMessageBytes);
    QObject::connect(socket_, &QWebSocket::textMessageReceived,
                     [this](const QString& message) { deliver(message.toStdString()); });
    QObject::connect(socket_, &QWebSocket::disconnected, [this] { hungUp(); });
    QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                     [this] { hungUp(); });
}

std::unique_ptr<WebSocketTransport> WebSocketTransport::open(const QUrl& url,
                                                             std::chrono::milliseconds timeout) {
    std::unique_ptr<WebSocketTransport> transport(new WebSocketTransport);
    QWebSocket& socket = *transport->socket_;
    socket.open(url);
    const bool settled = linux_support::waitUntil(
        [&] { return socket.state() == QAbstractSocket::ConnectedState || transport->isClosed(); },
        timeout);
    if (!settled || transport->isClosed()) {
        return nullptr;
    }
    return transport;
}

WebSocketTransport::~WebSocketTransport() {
    // Must come before abort(), which can emit disconnected at once: the connected lambdas would
    // then call hungUp() on a transport being destroyed.
    socket_->disconnect();
    socket_->abort();
    // The socket may be in the middle of emitting the signal that led here.
    socket_->deleteLater();
}

void WebSocketTransport::send(const std::string& message) {
    if (!isClosed()) {
        socket_->sendTextMessage(QString::fromStdString(message));
    }
}

}  // namespace velmora::chromium
