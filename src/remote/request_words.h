#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/session_instance.h"

namespace velmora {

// The word that names a request between two Velmora processes; the command
// line asks with "--" and the word ("--next").
std::string_view requestWord(RemoteRequest request);
// The request a word names; nothing for anything else, however long or
// whatever bytes it holds.
std::optional<RemoteRequest> requestNamed(std::string_view word);

// The longest word, for channels that read a request with a size limit.
inline constexpr std::size_t kLongestRequestWord = 10;
// How long an asker waits for the running Velmora's answer.
inline constexpr int kRequestAnswerMilliseconds = 10000;
// An answer is a few lines; more than this is not Velmora's.
inline constexpr std::size_t kLongestRequestAnswer = std::size_t{64} * 1024;

// What a channel answers a request word that arrived from outside: the
// core's answer, or a line saying the word is unknown or that the core is
// not ready yet (`events` null).
std::string answerRequestWord(RemoteEvents* events, std::string_view word);

}  // namespace velmora
