#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// A failed platform call or operation, with the runtime's error number.
// Seams throw it; the callers that trap failures catch it, the rest let it
// travel up as the program's "untrapped" failures.
class Failure : public std::runtime_error {
public:
    Failure(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int number() const { return number_; }

private:
    int number_;
};

// The runtime's error numbers that the program raises itself.
inline constexpr int kInvalidProcedureCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kObjectVariableNotSet = 91;

}  // namespace velmora
