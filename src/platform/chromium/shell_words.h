#pragma once

// Splitting a line into words as a POSIX shell would, without a shell.
// Implements:
//   [x] blanks between words, single quotes, double quotes with their four
//       backslash escapes, backslash outside quotes, backslash-newline as a
//       continuation
//   [ ] expand anything ($, `, ~, *, ? and the like stay as written) or run
//       anything

#include <optional>
#include <string>
#include <vector>

namespace velmora::chromium {

// The words of `line`; nothing when a quote is left open or the line ends
// in a lone backslash.
std::optional<std::vector<std::string>> shellWords(const std::string& line);

}  // namespace velmora::chromium
