#pragma once

// Qt backend of Processes.
//
// Implements: the program test (a regular file, links followed), program
// start through QProcess, detached, with no arguments and no shell, and the
// immediate end of the process after telling the one ProgramEndListener it
// was given.
// Does not: wait for a started program, look programs up on the PATH, or
// run any destructor or handler when the process ends.

#include "platform/processes.h"

namespace velmora::qt {

class QtProcesses : public Processes {
public:
    // `beforeEnd`, when given, hears of the end just before it comes.
    explicit QtProcesses(ProgramEndListener* beforeEnd = nullptr);

    bool programExists(const std::string& path) const override;
    void startProgram(const std::string& path) override;
    [[noreturn]] void endProgram() override;

private:
    ProgramEndListener* beforeEnd_;
};

}  // namespace velmora::qt
