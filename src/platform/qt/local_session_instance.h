#pragma once

// The session's one Velmora without a session bus: a lock file and a local
// socket in the user's runtime folder ($XDG_RUNTIME_DIR), used only when
// that folder is the user's own with mode 0700, so that only the same user
// is heard.
//   [x] the claim through the lock; a lock left by a process that has died
//       is taken over
//   [x] requests as one word and a line feed, at most a few bytes, answered
//       with the core's text, after which the connection closes
//   [x] drop a connection that sends no request in time
//   [ ] claim anything when the folder is missing or not private (it says
//       why on stderr and the program runs unreachable)

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/session_instance.h"

class QLocalSocket;

namespace velmora::qt {

class LocalSessionInstance : public SessionInstance {
public:
    LocalSessionInstance();

    bool claim() override;
    void setEvents(RemoteEvents* events) override { events_ = events; }

private:
    void hear(QLocalSocket* connection);

    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    RemoteEvents* events_ = nullptr;
};

// The answer of the Velmora that listens in this user's runtime folder to
// `word`; nothing when none listens there or the folder is not private.
std::optional<std::string> askOverLocalSocket(const std::string& word);

}  // namespace velmora::qt
