/*
 * Binds a Unix socket, hands each accepted descriptor to a callback, and puts the socket back when
 * its file disappears. listen() stores the path, open() makes the socket and its notifier, and the
 * notifier calls acceptAll(), which turns to dropExcess() when descriptors run out. A change in
 * the watched folder leads through lostPath() to listenAgain(). The recorded inode tells this
 * listener's own socket file from another at the same path.
 */
#include "platform/qt/local_listener.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace velmora::qt {

namespace {

// Enough for a second start and a few remotes arriving together.
constexpr int kQueueLength = 64;
// Without a reserve descriptor, how long accepting rests after running out.
constexpr int kRestMilliseconds = 1000;

int openReserve() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// Gives 0 for a missing file and for anything but a socket; lstat does not follow links, so a link
// to a socket gives 0 too.
unsigned long long inodeAt(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return 0;
    }
    return status.st_ino;
}

}  // namespace

LocalListener::LocalListener(std::function<void(qintptr)> accepted)
    : accepted_(std::move(accepted)), reserve_(openReserve()) {
    // The watch reports other changes in the folder too, including the listener's own unlink and
    // bind, so the inode decides whether there is anything to do.
    QObject::connect(&folderWatch_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (listening() && lostPath()) {
            listenAgain();
        }
    });
}

LocalListener::~LocalListener() {
    // Must come before close(), which makes listening() false. A file that something else has put
    // at the path is left alone.
    if (listening() && !lostPath()) {
        ::unlink(QFile::encodeName(path_).constData());
    }
    close();
    if (reserve_ >= 0) {
        ::close(reserve_);
    }
}

bool LocalListener::listen(const QString& path, std::string& whyNot) {
    close();
    path_ = path;
    if (!open(whyNot)) {
        return false;
    }
    folderWatch_.addPath(QFileInfo(path).absolutePath());
    return true;
}

bool LocalListener::open(std::string& whyNot) {
    const QByteArray encoded = QFile::encodeName(path_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte is kept for the closing NUL, which the zeroed address supplies: with Linux's
    // 108-byte sun_path, 107 bytes fit and 108 are refused.
    if (encoded.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        whyNot = "the socket's path is too long";
        return false;
    }
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        whyNot = std::strerror(errno);
        return false;
    }
    // A socket left by a Velmora that died holds the name; the caller's
    // lock says none listens there any more.
    ::unlink(encoded.constData());
    // bind creates the file under this mask, so group and others have no access even briefly. The
    // mask belongs to the whole process and is put back at once.
    const mode_t before = ::umask(0077);
    const bool bound =
        ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(before);
    if (!bound || ::listen(socket, kQueueLength) != 0) {
        whyNot = std::strerror(errno);
        ::close(socket);
        return false;
    }
    socket_ = socket;
    inode_ = inodeAt(path_);
    notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { acceptAll(); });
    return true;
}

// The notifier goes before the descriptor it watches; the socket file stays.
void LocalListener::close() {
    notifier_.reset();
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

void LocalListener::acceptAll() {
    // A bounded batch: the connections taken get to send their requests
    // before a flood brings more.
    for (int taken = 0; taken < kQueueLength && socket_ >= 0; ++taken) {
        const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection >= 0) {
            toldExhausted_ = false;
            accepted_(connection);
            continue;
        }
        if (errno == EMFILE || errno == ENFILE) {
            if (!dropExcess()) {
                return;
            }
        } else if (errno != EINTR && errno != ECONNABORTED) {
            return;  // nothing more waits, or the system says no for now
        }
    }
}

// Closing the reserve frees one slot for the waiting connection, which is then closed so the
// reserve can be opened again. Left in the queue, the connection would keep the notifier firing.
bool LocalListener::dropExcess() {
    if (!toldExhausted_) {
        toldExhausted_ = true;
        std::cerr << "velmora: out of file descriptors: remote connections are closed unheard "
                     "until some are free again\n"
                  << std::flush;
    }
    if (reserve_ >= 0) {
        ::close(reserve_);
        const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            ::close(connection);
        }
        reserve_ = openReserve();
    }
    if (reserve_ < 0 && notifier_ != nullptr) {
        // Nothing to take the connection with: rest instead of spinning.
        notifier_->setEnabled(false);
        // With this as its context, the timer dies with the listener. The notifier is looked up
        // afresh, since close() or open() may have changed it during the rest.
        QTimer::singleShot(kRestMilliseconds, this, [this] {
            if (reserve_ < 0) {
                reserve_ = openReserve();
            }
            if (notifier_ != nullptr) {
                notifier_->setEnabled(true);
            }
        });
        return false;
    }
    return true;
}

bool LocalListener::lostPath() const {
    return inodeAt(path_) != inode_;
}

void LocalListener::listenAgain() {
    close();
    std::string whyNot;
    if (open(whyNot)) {
        std::cerr << "velmora: the remote's socket " << path_.toStdString()
                  << " was gone; listening there again\n"
                  << std::flush;
    } else {
        std::cerr << "velmora: the remote's socket " << path_.toStdString()
                  << " was gone and cannot be made again: " << whyNot
                  << ": requests do not reach this Velmora\n"
                  << std::flush;
    }
}

}  // namespace velmora::qt
