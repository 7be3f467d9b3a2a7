#include "startup/number_reader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace velmora {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string withoutBlanks(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            kept.push_back(c);
        }
    }
    return kept;
}

int digitValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::numeric_limits<int>::max();
}

// The digits after &H or &O, as far as they go, in the given base.
double readRadixDigits(std::string_view digits, int base) {
    double value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c);
        if (digit >= base) {
            break;
        }
        value = value * base + digit;
    }
    return value;
}

// Where the first significant digit of a mantissa stands: the number of
// digits before the period for 12.5 (2), minus the zeros after the period
// for 0.005 (-2). Decides overflow from underflow when the number is out of
// a double's range.
long decimalOrder(std::string_view mantissa) {
    const std::size_t period = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return std::numeric_limits<long>::min() / 2;
    }
    return first < period ? static_cast<long>(period - first)
                          : -static_cast<long>(first - period - 1);
}

// The exponent's digits as a number, held at a bound far beyond any double.
long readExponentDigits(std::string_view digits) {
    long value = 0;
    for (const char c : digits) {
        value = std::min(value * 10 + (c - '0'), 1'000'000'000L);
    }
    return value;
}

// Cuts the longest leading decimal number out of `text` and hands it to
// from_chars in the one form it takes (no leading plus, E for the exponent),
// which keeps the reading free of the locale.
double readDecimal(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t mantissaAt = at;
    bool sawPeriod = false;
    while (at < text.size() && (isDigit(text[at]) || (text[at] == '.' && !sawPeriod))) {
        sawPeriod = sawPeriod || text[at] == '.';
        ++at;
    }
    const std::string_view mantissa = text.substr(mantissaAt, at - mantissaAt);
    if (mantissa.find_first_of("0123456789") == std::string_view::npos) {
        return 0;
    }

    std::string number(mantissa);
    long exponent = 0;
    if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
        std::size_t digitsAt = at + 1;
        const bool negativeExponent = digitsAt < text.size() && text[digitsAt] == '-';
        if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-')) {
            ++digitsAt;
        }
        std::size_t end = digitsAt;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
        }
        // An exponent letter without digits is not part of the number.
        if (end > digitsAt) {
            const std::string_view digits = text.substr(digitsAt, end - digitsAt);
            number += negativeExponent ? "E-" : "E";
            number += digits;
            exponent = readExponentDigits(digits) * (negativeExponent ? -1 : 1);
        }
    }

    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value =
            decimalOrder(mantissa) + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

double readNumber(const std::string& text) {
    const std::string kept = withoutBlanks(text);
    const std::string_view view = kept;
    if (view.size() >= 2 && view[0] == '&') {
        if (view[1] == 'H' || view[1] == 'h') {
            return readRadixDigits(view.substr(2), 16);
        }
        if (view[1] == 'O' || view[1] == 'o') {
            return readRadixDigits(view.substr(2), 8);
        }
        return 0;
    }
    return readDecimal(view);
}

}  // namespace velmora
