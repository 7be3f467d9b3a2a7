/*
 * Translates between requests and their words through one table, searched in both directions so
 * that the two lookups agree, and hands an incoming word's request to the event handler.
 */
#include "remote/request_words.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

// The size must match the entries: a spare one would hold an empty word, which an empty request
// would match. A word longer than "play-pause" (10 characters) needs kLongestRequestWord raised.
constexpr std::array<std::pair<RemoteRequest, std::string_view>, 7> kWords{{
    {RemoteRequest::Show, "show"},
    {RemoteRequest::Next, "next"},
    {RemoteRequest::Previous, "previous"},
    {RemoteRequest::Pause, "pause"},
    {RemoteRequest::Resume, "resume"},
    {RemoteRequest::PlayPause, "play-pause"},
    {RemoteRequest::Status, "status"},
}};

}  // namespace

std::string_view requestWord(RemoteRequest request) {
    for (const auto& [known, word] : kWords) {
        if (known == request) {
            return word;
        }
    }
    return {};
}

std::optional<RemoteRequest> requestNamed(std::string_view word) {
    for (const auto& [request, known] : kWords) {
        if (known == word) {
            return request;
        }
    }
    return std::nullopt;
}

std::string answerRequestWord(RemoteEvents* events, std::string_view word) {
    const std::optional<RemoteRequest> request = requestNamed(word);
    // Checked before `events`, so an unknown word gets the same answer during startup as later.
    if (!request) {
        return "velmora: unknown request\n";
    }
    if (events == nullptr) {
        return "velmora: still starting; try again\n";
    }
    return events->onRemoteRequest(*request);
}

}  // namespace velmora
