#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>

namespace velmora::test {

// A small HTTP server on 127.0.0.1 for tests: it answers each path with the
// page registered for it (an empty page otherwise) and records every
// request target it was asked for, exactly as it arrived.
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
    const QStringList& requests() const { return requests_; }
    bool wasAskedFor(const QString& target) const { return requests_.contains(target); }

private:
    void answer(class QTcpSocket* socket);

    QTcpServer server_;
    QMap<QString, QByteArray> pages_;
    QMap<QString, QList<int>> statuses_;
    QStringList requests_;
};

}  // namespace velmora::test
