#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QWebSocketServer>
#include <functional>

namespace velmora::test {

// Something on 127.0.0.1:9222 that speaks HTTP and WebSocket like a
// DevTools browser, but answers as the test tells it: a wrong answer, a
// redirect, an endless body, a message beyond any size.
class DevToolsImpostor : public QObject {
public:
    // What /json/version is answered with: the whole HTTP response, or an
    // endless body of the kind a hostile peer would send.
    QByteArray versionResponse;
    bool endlessVersionBody = false;
    // Answers one DevTools command (the JSON text received) with the text
    // to send back; nothing sent when it is empty.
    std::function<QByteArray(const QByteArray& command)> answer;

    DevToolsImpostor();
    bool isListening() const { return server_.isListening(); }
    // Bytes of /json/version sent before the other side hung up.
    qint64 versionBytesSent() const { return versionBytesSent_; }
    int connections() const { return connections_; }

    // A /json/version answer that names this impostor's browser endpoint.
    static QByteArray versionNamingEndpoint();

private:
    void route(class QTcpSocket* socket);
    void sendEndlessly(class QTcpSocket* socket);

    QTcpServer server_;
    QWebSocketServer webSockets_{QStringLiteral("impostor"), QWebSocketServer::NonSecureMode};
    qint64 versionBytesSent_ = 0;
    int connections_ = 0;
};

}  // namespace velmora::test
