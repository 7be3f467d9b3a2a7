/*
 * Reads fields out of untrusted messages and makes addresses fit to be sent in one. The field
 * readers share one lookup and differ in the type they accept and in what they give back
 * otherwise. The address part walks the bytes one UTF-8 sequence at a time, copying good sequences
 * and escaping stray bytes.
 */
#include "platform/cdp/message_fields.h"

#include <cstdio>

#include "platform/browser_automation.h"
#include "platform/failure.h"

namespace velmora::cdp {

namespace {

// Gives nullptr both for a missing key and for a value that is no object. The pointer leads into
// `object` and is good only as long as that lives unchanged.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the
// bytes there are not one.
std::size_t sequenceLength(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0x80 to 0xBF only continue a
    // sequence, so none of them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // No overlong forms and no surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        // Only the second byte has the narrowed range; later ones may be anything from 0x80 to
        // 0xBF.
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string requiredText(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_string()) {
        throw Failure(kAutomationError,
                      std::string("The browser's answer has no text in \"") + key + "\"");
    }
    return value->get<std::string>();
}

std::string textOr(const Json& object, const char* key, const std::string& fallback) {
    const Json* value = member(object, key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : fallback;
}

std::int64_t integerOr(const Json& object, const char* key, std::int64_t fallback) {
    const Json* value = member(object, key);
    // A number written with a fraction, such as 3.0, is not an integer to the library and gives
    // the fallback.
    return value != nullptr && value->is_number_integer() ? value->get<std::int64_t>() : fallback;
}

bool flagOr(const Json& object, const char* key, bool fallback) {
    const Json* value = member(object, key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

Json objectOr(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value != nullptr && value->is_object() ? *value : Json::object();
}

Json arrayOr(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value != nullptr && value->is_array() ? *value : Json::array();
}

std::string wellFormedAddress(const std::string& address) {
    std::string text;
    text.reserve(address.size());
    // For the bytes "caf" and 0xE9, the last one announces three bytes where one is left, so the
    // result is "caf%E9". Escapes already in the address are plain ASCII and stay as they are.
    for (std::size_t at = 0; at < address.size();) {
        const std::size_t length = sequenceLength(address, at);
        if (length == 0) {
            // Room for the percent sign, two digits and the end mark. The cast keeps a negative
            // char from printing as FFFFFFE9.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X",
                          static_cast<unsigned char>(address[at]));
            text += escaped;
            // Only the bad byte is passed over; the one after it may start a good sequence.
            ++at;
        } else {
            text.append(address, at, length);
            at += length;
        }
    }
    return text;
}

}  // namespace velmora::cdp
