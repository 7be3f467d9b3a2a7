/*
 * Sends and receives NUL-terminated messages over a local socket, buffering arriving bytes until a
 * terminator completes a message.
 */
#include "platform/chromium/pipe_transport.h"

#include <unistd.h>

#include <QLocalSocket>

namespace velmora::chromium {

PipeTransport::PipeTransport(int socketDescriptor) : socket_(new QLocalSocket) {
    QObject::connect(socket_, &QLocalSocket::readyRead, [this] { readMessages(); });
    QObject::connect(socket_, &QLocalSocket::disconnected, [this] { hungUp(); });
    if (!socket_->setSocketDescriptor(socketDescriptor)) {
        ::close(socketDescriptor);
        hungUp();
    }
}

PipeTransport::~PipeTransport() {
    socket_->disconnect();
    socket_->abort();
    // The socket may be in the middle of emitting the signal that led here.
    socket_->deleteLater();
}

void PipeTransport::send(const std::string& message) {
    if (isClosed()) {
        return;
    }
    socket_->write(message.data(), static_cast<qint64>(message.size()));
    // The empty literal still holds its terminating NUL, the one byte that ends the message.
    socket_->write("", 1);
    socket_->flush();
}

void PipeTransport::close() {
    const std::weak_ptr<bool> alive = alive_;
    // Aborting can emit disconnected, which runs hungUp() and may let the listener destroy this
    // object.
    socket_->abort();
    if (!alive.expired()) {
        hungUp();
    }
}

void PipeTransport::readMessages() {
    received_.append(socket_->readAll());
    const std::weak_ptr<bool> alive = alive_;
    qsizetype end;
    while ((end = received_.indexOf('\0')) >= 0) {
        const std::string message(received_.constData(), static_cast<std::size_t>(end));
        // Cut out before delivery, so a nested read cannot deliver it twice.
        received_.remove(0, end + 1);
        deliver(message);
        if (alive.expired()) {
            return;
        }
    }
    // Only an unfinished message is left by now, so its length so far is what the limit measures.
    if (static_cast<std::size_t>(received_.size()) > cdp::kMaxMessageBytes) {
        close();
    }
}

}  // namespace velmora::chromium
