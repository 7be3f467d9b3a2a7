#pragma once

// Seam: processes.
//
// Starting another program by its path, and the immediate end of this one.

#include <string>

namespace velmora {

class Processes {
public:
    virtual ~Processes() = default;

    // Starts a program in a normal window with the focus; throws Failure
    // when it cannot be started. No shell is involved.
    virtual void startProgram(const std::string& path) = 0;
    // Ends the process at once: no handler of any window runs after it. What
    // the platform holds outside the process (a browser it started, with
    // its private profile folder) is let go of first.
    [[noreturn]] virtual void endProgram() = 0;
};

}  // namespace velmora
