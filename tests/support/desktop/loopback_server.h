#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>

namespace velmora::test {

// A small HTTP server on 127.0.0.1 for tests: it answers each path with the
// page registered for it (an empty page otherwise) and records every
// request target it was asked for, exactly as it arrived, with the cookies
// sent along.
class LoopbackServer : public QObject {
public:
    LoopbackServer();

    // "http://127.0.0.1:<port>" followed by `path`.
    QString url(const QString& path) const;
    void setPage(const QString& path, const QByteArray& html) { pages_[path] = html; }
    // Answers the next requests for `path` with these HTTP statuses, one
    // each in turn, and with 200 after them.
    void setStatuses(const QString& path, const QList<int>& statuses) {
        statuses_[path] = statuses;
    }
    // Adds these header lines ("Name: value\r\n" each) to the answers for `path`.
    void setHeaders(const QString& path, const QByteArray& headers) { headers_[path] = headers; }
    const QStringList& requests() const { return requests_; }
    // The Cookie header of each request, in the order of requests(); empty
    // where none was sent.
    const QStringList& cookies() const { return cookies_; }
    bool wasAskedFor(const QString& target) const { return requests_.contains(target); }

private:
    void answer(class QTcpSocket* socket);

    QTcpServer server_;
    QMap<QString, QByteArray> pages_;
    QMap<QString, QList<int>> statuses_;
    QMap<QString, QByteArray> headers_;
    QStringList requests_;
    QStringList cookies_;
};

}  // namespace velmora::test
