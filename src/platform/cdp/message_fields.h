#pragma once

// Reading the fields of DevTools protocol messages, which come from another
// program and may hold anything: a field of the wrong type never reaches
// the JSON library's own exceptions. Required fields that are missing or
// of the wrong type are a Failure; optional ones fall back.

#include <cstdint>
#include <string>

#include "platform/cdp/connection.h"

namespace velmora::cdp {

// The text in `key`; Failure when it is missing or not a text.
std::string requiredText(const Json& object, const char* key);
// The text in `key`, or `fallback` when there is no text there.
std::string textOr(const Json& object, const char* key, const std::string& fallback = {});
// The whole number in `key`, or `fallback` when there is none there.
std::int64_t integerOr(const Json& object, const char* key, std::int64_t fallback);
// The true or false in `key`, or `fallback` when there is none there.
bool flagOr(const Json& object, const char* key, bool fallback);
// The object in `key`, or an empty object when there is none there.
Json objectOr(const Json& object, const char* key);
// The array in `key`, or an empty array when there is none there.
Json arrayOr(const Json& object, const char* key);

// `address` with every byte that is not part of well-formed UTF-8
// percent-encoded, as a protocol message must carry text; addresses read
// from 8-bit shortcut files reach the server with the bytes they hold.
std::string wellFormedAddress(const std::string& address);

}  // namespace velmora::cdp
