#pragma once

// A listening Unix socket at a path in a private folder, for the local
// session instance, that stays whatever its peers do.
//   [x] listen at the path, replacing what a Velmora that died left there;
//       only the user can connect (mode 0600 in a 0700 folder)
//   [x] a failed accept never closes it: when descriptors run out, the
//       excess connection is taken with a descriptor kept in reserve and
//       closed at once, and one line says so until an accept succeeds again
//   [x] the socket file removed or replaced behind its back: it listens
//       there again and says so
//   [ ] read or write a connection (the caller wraps each in a QLocalSocket)

#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace velmora::qt {

class LocalListener : public QObject {
public:
    // `accepted` gets each connection's descriptor and owns it from then on.
    explicit LocalListener(std::function<void(qintptr)> accepted);
    ~LocalListener() override;
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Listens at `path`; false, with the reason in `whyNot`, when it cannot.
    bool listen(const QString& path, std::string& whyNot);
    bool listening() const { return socket_ >= 0; }

private:
    bool open(std::string& whyNot);
    void close();
    void acceptAll();
    // Takes the connection that found no descriptor and closes it; false
    // when accepting rests instead, with no descriptor to take it with.
    bool dropExcess();
    // The socket file is gone or another file took its place.
    bool lostPath() const;
    void listenAgain();

    std::function<void(qintptr)> accepted_;
    QString path_;
    int socket_ = -1;
    // The inode of the socket file this listener made.
    unsigned long long inode_ = 0;
    // Held open for the moment descriptors run out; -1 while spent.
    int reserve_ = -1;
    bool toldExhausted_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    QFileSystemWatcher folderWatch_;
};

}  // namespace velmora::qt
