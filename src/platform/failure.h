#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// What went wrong, in the program's own terms.
enum class FailureKind {
    // A call was given something it cannot take.
    InvalidArgument,
    // A number does not fit where it has to go.
    Overflow,
    // A position beyond the end of a list.
    OutOfRange,
    // A program to be started is not there, or cannot be started.
    FileNotFound,
    // The browser was asked for while none is held.
    NoBrowserHeld,
    // No browser could be started.
    CannotCreateBrowser,
    // The browser refused a call or answered it wrongly.
    AutomationError,
    // The browser cannot be reached any more.
    BrowserUnavailable,
};

// A failed platform call or operation, with its kind, a description for
// people and, where the system that failed numbers its failures, that
// number. Seams throw it; the callers that trap failures catch it, the rest
// let it travel up as the program's "untrapped" failures.
class Failure : public std::runtime_error {
public:
    Failure(FailureKind kind, const std::string& description, int code = 0)
        : std::runtime_error(description), kind_(kind), code_(code) {}

    FailureKind kind() const { return kind_; }

    // The number a message box reports the failure by ("Error: 5. …"), as
    // the backend that threw it gave it; 0 when it gave none.
    int code() const { return code_; }

private:
    FailureKind kind_;
    int code_;
};

}  // namespace velmora
