#pragma once

#include <QStringList>
#include <QTcpServer>

namespace velmora::test {

// A web server on 127.0.0.1 that answers every GET with a small page and
// keeps the paths asked for, in order: the evidence of what the browser
// was told to show. Runs on the test's own event loop.
class LoopbackHttpServer : public QTcpServer {
public:
    LoopbackHttpServer();

    quint16 port() const { return serverPort(); }
    // "http://127.0.0.1:<port>" followed by `path`.
    QString address(const QString& path) const;
    // The paths of the pages asked for so far, the site icon left out.
    const QStringList& pages() const { return pages_; }

private:
    void serve(QTcpSocket* socket);

    QStringList pages_;
};

}  // namespace velmora::test
