/*
 * Lets one process hold a runtime folder and carries one-line requests to it. claim() takes a lock
 * file and then listens on a socket beside it; each connection goes to hear(), which answers one
 * line through answerRequestWord() and hangs up. askOverLocalSocket() is the asking end. Both ends
 * find the socket through privateRuntimeFolder() and socketPath(), so they meet only when
 * XDG_RUNTIME_DIR is the same for both.
 */
#include "platform/qt/local_session_instance.h"

#include <QLocalSocket>
#include <QTimer>
#include <iostream>

#include "platform/linux_support/private_folder.h"
#include "remote/request_words.h"

namespace velmora::qt {

namespace {

constexpr int kRequestSeconds = 5;
constexpr int kConnectMilliseconds = 2000;
constexpr qint64 kLongestAnswer = kLongestRequestAnswer;

// The runtime folder, when it is the user's own and private; otherwise
// nothing, with the reason in `whyNot`.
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

LocalSessionInstance::LocalSessionInstance() {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* connection = server_.nextPendingConnection()) {
            hear(connection);
        }
    });
}

// False only when the lock is already held elsewhere. Other trouble is reported on stderr and
// still gives true, so the program can run without receiving requests.
bool LocalSessionInstance::claim() {
    std::string whyNot;
    const std::optional<QString> folder = privateRuntimeFolder(whyNot);
    if (!folder) {
        std::cerr << "velmora: no session bus, and " << whyNot
                  << ": a second Velmora is not kept from starting and requests do not reach this "
                     "one\n";
        return true;
    }
    // Kept as a member because a QLockFile gives up its lock when destroyed.
    lock_ = std::make_unique<QLockFile>(*folder + "/velmora.lock");
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError) {
            return false;
        }
        std::cerr << "velmora: the lock in " << folder->toStdString()
                  << " cannot be made: requests do not reach this Velmora\n";
        return true;
    }
    // A socket left by a Velmora that died holds the name; the lock says
    // none listens there any more.
    QLocalServer::removeServer(socketPath(*folder));
    if (!server_.listen(socketPath(*folder))) {
        std::cerr << "velmora: cannot listen in " << folder->toStdString() << ": "
                  << server_.errorString().toStdString()
                  << ": requests do not reach this Velmora\n";
    }
    return true;
}

void LocalSessionInstance::hear(QLocalSocket* connection) {
    QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    // One that never finishes its request is dropped.
    QTimer::singleShot(kRequestSeconds * 1000, connection, [connection] { connection->abort(); });
    QObject::connect(connection, &QLocalSocket::readyRead, connection, [this, connection] {
        // One request a connection: what comes after it is not read.
        if (connection->state() != QLocalSocket::ConnectedState) {
            return;
        }
        // A request may arrive in pieces: without a newline yet, this waits for the next
        // readyRead, unless more bytes than the longest word have piled up.
        if (!connection->canReadLine()) {
            if (connection->bytesAvailable() > static_cast<qint64>(kLongestRequestWord)) {
                connection->abort();
            }
            return;
        }
        // The two extra bytes leave room for a line end, which trimmed() removes.
        const QByteArray line = connection->readLine(kLongestRequestWord + 2).trimmed();
        const std::string answer = answerRequestWord(events_, line.toStdString());
        connection->write(answer.data(), static_cast<qint64>(answer.size()));
        // Closes only after the pending answer is written; abort() would drop it.
        connection->disconnectFromServer();
    });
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
    // hear() answers only once it has a whole line, hence the newline.
    const std::string request = word + "\n";
    socket.write(request.data(), static_cast<qint64>(request.size()));
    QByteArray answer;
    // The usual end is the other side hanging up after its answer. The time limit applies to each
    // wait, not to the whole exchange, and the size check stops an answer that keeps growing.
    while (socket.state() == QLocalSocket::ConnectedState && answer.size() <= kLongestAnswer &&
           socket.waitForReadyRead(kRequestAnswerMilliseconds)) {
        answer += socket.readAll();
    }
    // Bytes that came in with the hang-up may still be buffered when the loop ends.
    answer += socket.readAll();
    if (answer.isEmpty()) {
        return std::nullopt;
    }
    return answer.left(kLongestAnswer).toStdString();
}

}  // namespace velmora::qt
