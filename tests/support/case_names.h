#pragma once

// Names for the cases of parameterized tables, so that a test listing reads
// "Decimal/ReadNumber.TakesTheLongestLeadingNumber/Minus_010" rather than a
// dump of the case's bytes. GoogleTest takes only letters, digits and
// underscores in a name, and each name once per table.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace velmora::test {

namespace detail {

inline bool isWordCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline std::string spelledCharacter(unsigned char c) {
    switch (c) {
        case ' ':
            return "Blank";
        case '\t':
            return "Tab";
        case '\n':
            return "Lf";
        case '\r':
            return "Cr";
        case '-':
            return "Minus";
        case '+':
            return "Plus";
        case '.':
            return "Point";
        case ',':
            return "Comma";
        case '&':
            return "Amp";
        case '=':
            return "Equals";
        case '/':
            return "Slash";
        case ':':
            return "Colon";
        case '[':
            return "Open";
        case ']':
            return "Close";
        case '"':
            return "Quote";
        case '_':
            return "Underscore";
        default:
            break;
    }
    if (isWordCharacter(c)) {
        return std::string(1, static_cast<char>(c));
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "x%02X", c);
    return hex;
}

// Letters and digits kept as words, every other character spelled out, a
// run of more than eight of one character other than a digit as its length and the character
// ("5000y"), tokens joined by "_".
inline std::string spelled(std::string_view text) {
    std::string name;
    bool inWord = false;
    auto token = [&](const std::string& word) {
        if (!name.empty())
            name += '_';
        name += word;
        inWord = false;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == text[i]) ++run;
        if (run > 8 && !(c >= '0' && c <= '9')) {
            token(std::to_string(run) + spelledCharacter(c));
            i += run;
            continue;
        }
        if (isWordCharacter(c)) {
            if (!inWord && !name.empty())
                name += '_';
            name += static_cast<char>(c);
            inWord = true;
        } else {
            token(spelledCharacter(c));
        }
        ++i;
    }
    return name.empty() ? "Empty" : name;
}

// A number in its shortest exact form, other values as a stream writes them.
template <class Part>
std::string text(const Part& part) {
    if constexpr (std::is_floating_point_v<Part>) {
        char digits[64];
        const auto end = std::to_chars(digits, digits + sizeof digits, part).ptr;
        return std::string(digits, end);
    } else {
        std::ostringstream out;
        out << part;
        return out.str();
    }
}

}  // namespace detail

// A case's name from its parts (texts, numbers), each spelled in letters,
// digits and underscores and joined by "_": caseName("1 . 5") is
// "1_Blank_Point_Blank_5", caseName("Count", 4) is "Count_4", no text at all
// is "Empty", and digits alone are "Digits_0015".
template <class... Parts>
std::string caseName(const Parts&... parts) {
    std::string name;
    ((name += (name.empty() ? "" : "_") + detail::spelled(detail::text(parts))), ...);
    // Digits alone would read as GoogleTest's own case number.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
        name = "Digits_" + name;
    }
    return name;
}

// The name generator of a table named by one field of its cases:
// INSTANTIATE_TEST_SUITE_P(..., byField(&NumberCase::text)).
template <class Case, class Field>
auto byField(Field Case::*field) {
    return
        [field](const testing::TestParamInfo<Case>& info) { return caseName(info.param.*field); };
}

}  // namespace velmora::test
