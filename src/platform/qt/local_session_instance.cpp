#include "platform/qt/local_session_instance.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/linux_support/private_folder.h"
#include "remote/request_words.h"

namespace velmora::qt {

namespace {

constexpr int kRequestMilliseconds = 5000;
// Connections held at once while their request is awaited. A remote needs
// a few; a flood of idle ones must not take every descriptor.
constexpr std::size_t kMostConnections = 32;
constexpr int kConnectMilliseconds = 2000;
constexpr qint64 kLongestAnswer = kLongestRequestAnswer;

// The runtime folder, when it is the user's own and private; otherwise
// nothing, with the reason in `whyNot`.
// A lock that QLockFile could not take is held when it names a process
// that still runs; anything else at its path (a link, a folder, a file
// that is not a lock) holds nothing.
bool heldByLiveProcess(const QLockFile& lock) {
    qint64 holder = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&holder, &host, &program) || holder <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(holder), 0) == 0 || errno == EPERM;
}

// Whether a whole request line has arrived on `connection`, read into its
// buffer or still waiting in the system's.
bool hasRequest(QLocalSocket& connection) {
    if (connection.canReadLine()) {
        return true;
    }
    char peeked[kLongestRequestWord + 2];
    const ssize_t size = ::recv(static_cast<int>(connection.socketDescriptor()), peeked,
                                sizeof peeked, MSG_PEEK | MSG_DONTWAIT);
    return size > 0 && std::memchr(peeked, '\n', static_cast<std::size_t>(size)) != nullptr;
}

void removeJunk(const QString& path) {
    const QFileInfo junk(path);
    if (junk.isDir() && !junk.isSymLink()) {
        QDir(path).removeRecursively();
    } else {
        QFile::remove(path);
    }
}

std::optional<QString> privateRuntimeFolder(std::string& whyNot) {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) {
        whyNot = "XDG_RUNTIME_DIR is not set";
        return std::nullopt;
    }
    if (const auto problem = linux_support::privateFolderProblem(folder.toStdString())) {
        whyNot = "the runtime folder " + folder.toStdString() + " is refused: " + *problem;
        return std::nullopt;
    }
    return folder;
}

QString socketPath(const QString& folder) {
    return folder + "/velmora.socket";
}

}  // namespace

LocalSessionInstance::LocalSessionInstance()
    : listener_([this](qintptr descriptor) { hear(descriptor); }) {}

bool LocalSessionInstance::claim() {
    std::string whyNot;
    const std::optional<QString> folder = privateRuntimeFolder(whyNot);
    if (!folder) {
        std::cerr << "velmora: no session bus, and " << whyNot
                  << ": a second Velmora is not kept from starting and requests do not reach this "
                     "one\n";
        return true;
    }
    const QString lockPath = *folder + "/velmora.lock";
    lock_ = std::make_unique<QLockFile>(lockPath);
    if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError) {
        if (heldByLiveProcess(*lock_)) {
            return false;
        }
        // Nothing that lives holds it: what lies there is not a lock.
        std::cerr << "velmora: " << lockPath.toStdString()
                  << " is no lock of a running Velmora; it is removed\n";
        removeJunk(lockPath);
        lock_->tryLock(0);
    }
    if (lock_->error() != QLockFile::NoError) {
        std::cerr << "velmora: the lock in " << folder->toStdString()
                  << " cannot be made: requests do not reach this Velmora\n";
        return true;
    }
    if (!listener_.listen(socketPath(*folder), whyNot)) {
        std::cerr << "velmora: cannot listen in " << folder->toStdString() << ": " << whyNot
                  << ": requests do not reach this Velmora\n";
    }
    return true;
}

void LocalSessionInstance::hear(qintptr descriptor) {
    auto* connection = new QLocalSocket(&owner_);
    if (!connection->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));
        delete connection;
        return;
    }
    makeRoom();
    waiting_.emplace_back(connection);
    QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    // One that never finishes its request is dropped.
    auto* deadline = new QTimer(connection);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, connection, &QLocalSocket::abort);
    deadline->start(kRequestMilliseconds);
    QObject::connect(connection, &QLocalSocket::readyRead, connection,
                     [this, connection] { readRequest(connection); });
}

void LocalSessionInstance::makeRoom() {
    std::erase_if(waiting_, [](const QPointer<QLocalSocket>& connection) {
        return connection == nullptr || connection->state() != QLocalSocket::ConnectedState;
    });
    if (waiting_.size() < kMostConnections) {
        return;
    }
    // Full: the oldest that has not sent a whole request goes now rather
    // than at its deadline.
    const auto idle = std::find_if(waiting_.begin(), waiting_.end(),
                                   [](const auto& connection) { return !hasRequest(*connection); });
    if (idle != waiting_.end()) {
        (*idle)->abort();
        waiting_.erase(idle);
    }
}

void LocalSessionInstance::readRequest(QLocalSocket* connection) {
    if (!connection->canReadLine()) {
        if (connection->bytesAvailable() > static_cast<qint64>(kLongestRequestWord)) {
            connection->abort();
        }
        return;
    }
    // One request a connection: what comes after it is not read, and the
    // deadline for it is over.
    QObject::disconnect(connection, &QLocalSocket::readyRead, connection, nullptr);
    delete connection->findChild<QTimer*>();
    std::erase(waiting_, QPointer<QLocalSocket>(connection));
    const std::string word = connection->readLine(kLongestRequestWord + 2).trimmed().toStdString();
    // Answered from the event loop rather than inside the socket's own
    // signal: a switch waits in nested event loops, during which the asker
    // may hang up and its connection go.
    QMetaObject::invokeMethod(
        &owner_,
        [this, word, guarded = QPointer<QLocalSocket>(connection)] {
            const std::string answer = answerRequestWord(events_, word);
            if (guarded != nullptr && guarded->state() == QLocalSocket::ConnectedState) {
                guarded->write(answer.data(), static_cast<qint64>(answer.size()));
                guarded->disconnectFromServer();
            }
        },
        Qt::QueuedConnection);
}

std::optional<std::string> askOverLocalSocket(const std::string& word) {
    std::string whyNot;
    const std::optional<QString> folder = privateRuntimeFolder(whyNot);
    if (!folder) {
        return std::nullopt;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath(*folder));
    if (!socket.waitForConnected(kConnectMilliseconds)) {
        return std::nullopt;
    }
    const std::string request = word + "\n";
    socket.write(request.data(), static_cast<qint64>(request.size()));
    QByteArray answer;
    while (socket.state() == QLocalSocket::ConnectedState && answer.size() <= kLongestAnswer &&
           socket.waitForReadyRead(kRequestAnswerMilliseconds)) {
        answer += socket.readAll();
    }
    answer += socket.readAll();
    if (answer.isEmpty()) {
        return std::nullopt;
    }
    return answer.left(kLongestAnswer).toStdString();
}

}  // namespace velmora::qt
