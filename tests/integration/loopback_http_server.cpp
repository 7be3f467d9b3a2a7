/*
 * Answers each request with a small page whose title and body are the path asked for, and records
 * that path for the test. The constructor listens and ties every accepted socket to serve, which
 * runs from the event loop as bytes arrive, so a waiting test must keep events going. A path is
 * recorded before its reply is written, so a page the browser shows is already in the list.
 */
#include "integration/loopback_http_server.h"

#include <QTcpSocket>

namespace velmora::test {

LoopbackHttpServer::LoopbackHttpServer() {
    // Port 0 lets the system pick a free port, which address() then puts into its links.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackHttpServer::address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackHttpServer::serve(QTcpSocket* socket) {
    // A browser keeps its connection open and may send several requests;
    // answer each once its header is complete. GET requests have no body.
    for (;;) {
        // Peeking leaves an incomplete header in the socket until the next readyRead brings the
        // rest.
        const qsizetype end = socket->peek(socket->bytesAvailable()).indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        const QByteArray request = socket->read(end + 4);
        const QList<QByteArray> parts = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = parts.size() > 1 ? QString::fromLatin1(parts[1]) : QString();
        if (path != "/favicon.ico") {
            pages_.append(path);
        }
        const QByteArray body = "<html><head><title>" + path.toLatin1() + "</title></head><body>" +
                                path.toLatin1() + "</body></html>";
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
            "Content-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
}

}  // namespace velmora::test
