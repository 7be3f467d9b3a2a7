#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cdp/transport.h"

namespace velmora::fuzz {

// The lines of a fuzz input, read in turn by the driver and by the peer.
// A line that starts with '>' is an operation for the driver; every other
// line is the peer's:
//   '=' and a message  the answer to the last command sent: the message with
//                      "id":<that command's id> first in it ({"result":{}} gives
//                      {"id":7,"result":{}})
//   '-' and a message  the same for the command sent before the last
//   '!'                the peer hangs up
//   anything else      one message, exactly as it stands
class Script {
public:
    explicit Script(std::string_view text);

    bool atEnd() const { return next_ == lines_.size(); }
    bool atOperation() const { return !atEnd() && lines_[next_].starts_with('>'); }
    std::string_view take() { return lines_[next_++]; }

private:
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
};

// A DevTools peer that says whatever the script says, whenever the protocol
// layer waits (or the driver lets it speak). No time passes: a wait that
// reaches an operation or the script's end has timed out.
class ScriptedPeer : public cdp::Transport {
public:
    explicit ScriptedPeer(Script& script) : script_(script) {}

    // Hands the script's next line to the listener, as an idle event loop
    // would a message.
    void speak();

    void setListener(cdp::TransportListener* listener) override { listener_ = listener; }
    void send(const std::string& message) override;
    bool isClosed() const override { return closed_; }
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) override;

private:
    Script& script_;
    cdp::TransportListener* listener_ = nullptr;
    std::vector<std::int64_t> sentIds_;
    bool closed_ = false;
    // A listener may destroy this transport while it handles a message.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>();
};

}  // namespace velmora::fuzz
