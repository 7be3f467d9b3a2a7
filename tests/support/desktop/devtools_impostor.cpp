/*
 * Plays the browser's side of the DevTools port. One TCP server accepts the connections, and
 * route() looks at the start of each request: paths under /devtools/ go to the WebSocket server,
 * others get the version response or the endless body. Commands arriving over a WebSocket are
 * passed to the answer callback.
 */
#include "support/desktop/devtools_impostor.h"

#include <QTcpSocket>
#include <QWebSocket>

namespace velmora::test {

namespace {

// Serves as the size of each write and as the mark below which the next one follows.
constexpr qint64 kChunk = 1024 * 1024;

}  // namespace

DevToolsImpostor::DevToolsImpostor() {
    // The port is fixed, so listening fails when something else holds it; isListening() tells.
    server_.listen(QHostAddress::LocalHost, 9222);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { route(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // This server does not listen itself; it gets its connections from route().
    connect(&webSockets_, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* socket = webSockets_.nextPendingConnection()) {
            connect(socket, &QWebSocket::textMessageReceived, this,
                    [this, socket](const QString& command) {
                        // An unset callback counts as an empty reply, so the command stays
                        // unanswered.
                        const QByteArray reply = answer ? answer(command.toUtf8()) : QByteArray();
                        if (!reply.isEmpty()) {
                            socket->sendTextMessage(QString::fromUtf8(reply));
                        }
                    });
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QByteArray DevToolsImpostor::versionNamingEndpoint() {
    const QByteArray body = R"({"Browser":"Chrome/156.0.8078.149","webSocketDebuggerUrl":)"
                            R"("ws://127.0.0.1:9222/devtools/browser/impostor"})";
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void DevToolsImpostor::route(QTcpSocket* socket) {
    // Peeking leaves the request in the buffer, because the WebSocket server has to read the
    // handshake itself. Until the blank line after the headers arrives, the next readyRead tries
    // again.
    const QByteArray head = socket->peek(4096);
    if (!head.contains("\r\n\r\n")) {
        return;
    }
    // The request is routed once; later data belongs to whoever took the socket.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    if (head.startsWith("GET /devtools/")) {
        webSockets_.handleConnection(socket);
        return;
    }
    socket->readAll();
    if (endlessVersionBody) {
        // Without a Content-Length the body lasts until the connection closes.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"a\":\"");
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket](qint64 written) {
            versionBytesSent_ += written;
            // Refilling only when less than a chunk is waiting keeps the buffer small, however
            // long the other side reads.
            if (socket->bytesToWrite() < kChunk) {
                sendEndlessly(socket);
            }
        });
        sendEndlessly(socket);
        return;
    }
    socket->write(versionResponse);
    socket->disconnectFromHost();
}

void DevToolsImpostor::sendEndlessly(QTcpSocket* socket) {
    socket->write(QByteArray(kChunk, 'x'));
}

}  // namespace velmora::test
