#include "startup/command_line.h"

#include <optional>
#include <ostream>

#include "common/rounding.h"
#include "startup/number_reader.h"

namespace velmora {

namespace {

struct Field {
    std::size_t first;  // 1-based position of its first character
    const char* meaning;
};

constexpr Field kCycleSecondsField{1, "seconds per page"};
constexpr Field kStartPositionField{5, "start position"};
constexpr std::size_t kFieldLength = 4;

// The field's characters, cut short where the argument string ends.
std::string fieldText(const std::string& arguments, const Field& field) {
    const std::size_t offset = field.first - 1;
    return offset < arguments.size() ? arguments.substr(offset, kFieldLength) : std::string();
}

// A number that does not fit 16 bits is taken as absent (0, so the default
// applies) rather than stopping the program, with a line that says so.
std::int16_t readField(const std::string& arguments, const Field& field, std::ostream& warnings) {
    const std::string text = fieldText(arguments, field);
    const double number = readNumber(text);
    const std::optional<std::int16_t> converted = roundToInt16(number);
    if (!converted) {
        warnings << "Velmora: the " << field.meaning << " in characters " << field.first << " to "
                 << field.first + kFieldLength - 1 << " of the command line (" << number
                 << ") is outside -32768 to 32767; it is ignored and the default applies.\n";
        return 0;
    }
    return *converted;
}

}  // namespace

std::string argumentString(const std::vector<std::string>& arguments) {
    std::string joined;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        joined += i == 0 ? "" : " ";
        joined += arguments[i];
    }
    return joined;
}

CycleState readCommandLine(const std::string& arguments, std::ostream& warnings) {
    CycleState state;
    state.cycleSeconds = readField(arguments, kCycleSecondsField, warnings);
    state.currentFavorite = readField(arguments, kStartPositionField, warnings);
    return state;
}

}  // namespace velmora
