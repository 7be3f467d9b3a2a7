/*
 * Splits a line in one pass, building a word and storing it at an unquoted blank or the end of the
 * line. Quoted and bare pieces that touch join up: a'b c'd gives the single word "ab cd".
 */
#include "platform/chromium/shell_words.h"

namespace velmora::chromium {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The characters a backslash escapes inside double quotes.
bool escapableInDoubleQuotes(char c) {
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

}  // namespace

std::optional<std::vector<std::string>> shellWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // A word begun by quotes exists even when they hold nothing.
    bool inWord = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (isBlank(c)) {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else if (c == '\\') {
            if (++at == line.size()) {
                return std::nullopt;
            }
            // An escaped newline is dropped without starting or ending a word, so the text on both
            // sides of it joins.
            if (line[at] != '\n') {
                word += line[at];
                inWord = true;
            }
        } else if (c == '\'') {
            const std::size_t end = line.find('\'', at + 1);
            if (end == std::string::npos) {
                return std::nullopt;
            }
            // Everything between the quotes is copied as it stands, backslashes too. With quotes
            // at 0 and 3, two characters are taken.
            word.append(line, at + 1, end - at - 1);
            inWord = true;
            at = end;
        } else if (c == '"') {
            inWord = true;
            for (++at;; ++at) {
                if (at == line.size()) {
                    return std::nullopt;
                }
                if (line[at] == '"') {
                    break;
                }
                // Before any other character the backslash is an ordinary one and stays in the
                // word.
                if (line[at] == '\\' && at + 1 < line.size() &&
                    escapableInDoubleQuotes(line[at + 1])) {
                    ++at;
                    if (line[at] == '\n') {
                        // The loop's own step then moves past the newline, so neither character is
                        // added.
                        continue;
                    }
                }
                word += line[at];
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

}  // namespace velmora::chromium
