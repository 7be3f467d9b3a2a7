// Reads any text as the command line's number fields are read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "startup/number_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Only digits are ever taken, so no text reads as "not a number".
    if (std::isnan(velmora::readNumber(text))) {
        std::abort();
    }
    return 0;
}
