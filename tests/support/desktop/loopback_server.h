#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTcpServer>

namespace velmora::test {

// A small HTTP server on 127.0.0.1 for tests: it answers each path with the
// page registered for it (an empty page otherwise) and records every
// request target it was asked for, exactly as it arrived, with the cookies
// sent along, and when.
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
    // Never answers requests for `path`: a page that never finishes loading.
    void setUnanswered(const QString& path) { unanswered_.insert(path); }
    // Adds these header lines ("Name: value\r\n" each) to the answers for `path`.
    void setHeaders(const QString& path, const QByteArray& headers) { headers_[path] = headers; }
    const QStringList& requests() const { return requests_; }
    // When each of requests() arrived, in milliseconds since the server began.
    const QList<qint64>& requestTimes() const { return requestTimes_; }
    // The Cookie header of each request, in the order of requests(); empty
    // where none was sent.
    const QStringList& cookies() const { return cookies_; }
    bool wasAskedFor(const QString& target) const { return requests_.contains(target); }

private:
    void answer(class QTcpSocket* socket);

    QTcpServer server_;
    QMap<QString, QByteArray> pages_;
    QMap<QString, QList<int>> statuses_;
    QSet<QString> unanswered_;
    QMap<QString, QByteArray> headers_;
    QStringList requests_;
    QList<qint64> requestTimes_;
    QStringList cookies_;
    QElapsedTimer clock_;
};

}  // namespace velmora::test
