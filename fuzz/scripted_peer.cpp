/*
 * Splits a fuzz input into lines and plays them back as the browser's end of the protocol. Sending
 * only records command ids, which later answer lines borrow. Replies come from speak(), which
 * waitUntil() repeats until its condition holds or the peer's lines run out.
 */
#include "scripted_peer.h"

#include <nlohmann/json.hpp>

namespace velmora::fuzz {

Script::Script(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines_.push_back(text.substr(0, end));
        // A final line feed adds no empty line: "a\n\nb\n" gives "a", "" and "b".
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

void ScriptedPeer::send(const std::string& message) {
    if (closed_) {
        return;
    }
    const auto command = nlohmann::json::parse(message, nullptr, false);
    if (command.is_object() && command.contains("id") && command["id"].is_number_integer()) {
        sentIds_.push_back(command["id"].get<std::int64_t>());
    }
}

void ScriptedPeer::speak() {
    if (script_.atEnd()) {
        return;
    }
    // Taken even when nobody will hear it, so that waitUntil() still moves forward.
    const std::string_view line = script_.take();
    if (closed_ || listener_ == nullptr) {
        return;
    }
    if (line.starts_with('!')) {
        closed_ = true;
        listener_->onClosed();
        return;
    }
    std::string message(line);
    if (line.starts_with('=') || line.starts_with('-')) {
        const std::size_t back = line.starts_with('=') ? 1 : 2;
        // After ids 7 and 8, '=' picks 8 and '-' picks 7; with too few sent, the id is 0.
        const std::int64_t id = sentIds_.size() >= back ? sentIds_[sentIds_.size() - back] : 0;
        std::string_view answer = line.substr(1);
        if (answer.starts_with('{')) {
            answer.remove_prefix(1);
        }
        message = "{\"id\":" + std::to_string(id) + "," + std::string(answer);
    }
    listener_->onMessage(message);
}

bool ScriptedPeer::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds) {
    // Held locally, so the check after speak() reads no member of a destroyed peer.
    const std::weak_ptr<bool> alive = alive_;
    while (!done()) {
        if (script_.atEnd() || script_.atOperation()) {
            return false;
        }
        speak();
        if (alive.expired()) {
            return false;
        }
    }
    return true;
}

}  // namespace velmora::fuzz
