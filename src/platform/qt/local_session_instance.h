#pragma once

// The session's one Velmora without a session bus: a lock file and a local
// socket in the user's runtime folder ($XDG_RUNTIME_DIR), used only when
// that folder is the user's own with mode 0700, so that only the same user
// is heard.
//   [x] the claim through the lock; a lock left by a process that has died
//       is taken over, and junk at its path (a link, a folder, a file that
//       names no running process) is removed with one line
//   [x] requests as one word and a line feed, at most a few bytes, answered
//       with the core's text, after which the connection closes; an asker
//       that hangs up while its request is carried out gets nothing
//   [x] drop a connection that sends no request in time; hold a few dozen
//       that wait for theirs at most, the oldest idle one dropped at once
//       for a newcomer while all are taken
//   [x] the listening socket kept through a lack of descriptors and made
//       again when its file goes (local_listener.h)
//   [ ] claim anything when the folder is missing or not private (it says
//       why on stderr and the program runs unreachable)

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/local_listener.h"
#include "platform/session_instance.h"

class QLocalSocket;

namespace velmora::qt {

class LocalSessionInstance : public SessionInstance {
public:
    LocalSessionInstance();

    bool claim() override;
    void setEvents(RemoteEvents* events) override { events_ = events; }
    // Its askers ask again; nothing to tell.
    void onRotationChanged() override {}

private:
    void hear(qintptr descriptor);
    // Drops the oldest idle connection when as many as are held wait.
    void makeRoom();
    void readRequest(QLocalSocket* connection);

    std::unique_ptr<QLockFile> lock_;
    LocalListener listener_;
    // The connections whose request has not come yet, oldest first.
    std::deque<QPointer<QLocalSocket>> waiting_;
    RemoteEvents* events_ = nullptr;
    // Parent of the connections and context of their answers; gone first,
    // while what their ends touch is still there.
    QObject owner_;
};

// The answer of the Velmora that listens in this user's runtime folder to
// `word`; nothing when none listens there or the folder is not private.
std::optional<std::string> askOverLocalSocket(const std::string& word);

}  // namespace velmora::qt
