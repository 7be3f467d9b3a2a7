#pragma once

// Names for the cases of parameterized tables, so that a test listing reads
// "Table/ReadNumber.TakesTheLongestLeadingNumber/Minus_010" rather than a
// dump of the case's bytes. GoogleTest takes only letters, digits and
// underscores in a name, and each name once per table.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace velmora::test {

// `text` as a test name: letters and digits kept, every other character
// spelled out ("Blank", "Tab", "Minus", "Point"...), tokens joined by "_";
// "Empty" for no text.
inline std::string caseName(std::string_view text) {
    std::string name;
    bool inWord = false;
    auto token = [&](const char* spelled) {
        if (!name.empty())
            name += '_';
        name += spelled;
        inWord = false;
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z')) {
            if (!inWord && !name.empty())
                name += '_';
            name += c;
            inWord = true;
            continue;
        }
        switch (c) {
            case ' ':
                token("Blank");
                break;
            case '\t':
                token("Tab");
                break;
            case '\n':
                token("Lf");
                break;
            case '\r':
                token("Cr");
                break;
            case '-':
                token("Minus");
                break;
            case '+':
                token("Plus");
                break;
            case '.':
                token("Point");
                break;
            case ',':
                token("Comma");
                break;
            case '&':
                token("Amp");
                break;
            case '=':
                token("Equals");
                break;
            case '/':
                token("Slash");
                break;
            case ':':
                token("Colon");
                break;
            case '[':
                token("Open");
                break;
            case ']':
                token("Close");
                break;
            case '"':
                token("Quote");
                break;
            case '_':
                token("Underscore");
                break;
            default: {
                char hex[8];
                std::snprintf(hex, sizeof hex, "x%02X", byte);
                token(hex);
            }
        }
    }
    return name.empty() ? "Empty" : name;
}

// The name generator of tables whose cases carry a `name` field.
struct ByCaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.name);
    }
};

}  // namespace velmora::test
