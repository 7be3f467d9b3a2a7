#include "support/desktop/loopback_server.h"

#include <QTcpSocket>

namespace velmora::test {

LoopbackServer::LoopbackServer() {
    clock_.start();
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void LoopbackServer::answer(QTcpSocket* socket) {
    if (!socket->canReadLine()) {
        return;
    }
    // "GET /target HTTP/1.1", then the header lines, of which only the
    // cookies matter here.
    const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
    QString cookie;
    for (const QByteArray& line : socket->readAll().split('\n')) {
        if (line.toLower().startsWith("cookie:")) {
            cookie = QString::fromLatin1(line.mid(7).trimmed());
        }
    }
    const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    requests_.append(target);
    requestTimes_.append(clock_.elapsed());
    cookies_.append(cookie);
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    if (unanswered_.contains(path)) {
        return;  // the socket stays open, unanswered, until the browser lets go
    }
    const QByteArray body = pages_.value(path, QByteArrayLiteral("<html><body></body></html>"));
    QList<int>& statuses = statuses_[path];
    const QByteArray status = statuses.isEmpty()
                                  ? QByteArrayLiteral("200 OK")
                                  : QByteArray::number(statuses.takeFirst()) + " Trouble";
    socket->write("HTTP/1.1 " + status +
                  "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: "
                  "no-store\r\nConnection: close\r\n" +
                  headers_.value(path) + "Content-Length: " + QByteArray::number(body.size()) +
                  "\r\n\r\n" + body);
    socket->disconnectFromHost();
}

}  // namespace velmora::test
