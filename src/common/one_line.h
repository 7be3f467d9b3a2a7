#pragma once

#include <string>

namespace velmora {

// `text` fit for one line of a log or of an answer that scripts read:
// each control character (line feed, escape, ...) becomes '?', so that
// names, addresses and error texts from outside can neither break the line
// nor drive the terminal.
std::string oneLine(const std::string& text);

}  // namespace velmora
