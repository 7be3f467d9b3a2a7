#pragma once

#include <string>

namespace velmora {

// Reads the number at the start of `text`, the way the command line's fields
// are read. Blanks, tabs and line feeds are dropped wherever they stand; then
// the longest leading number is taken: an optional sign, decimal digits with
// at most one period and an optional exponent (E or D in either case, an
// optional sign, digits); or &H followed by hexadecimal digits; or &O
// followed by octal digits (H and O in either case). Text without a leading
// number reads as 0. The period is the decimal point whatever the locale.
// A decimal number too large for a double reads as plus or minus infinity.
double readNumber(const std::string& text);

}  // namespace velmora
