#pragma once

// Win32 backend of Processes.
//
// Implements: programs started with CreateProcessA, no shell, in a normal
// window with the focus, the path quoted as their only argument; the
// immediate end through ExitProcess, after telling the one
// ProgramEndListener it was given.
// Does not: wait for a started program or keep its handles, or look
// programs up on the PATH.

#include "platform/processes.h"

namespace velmora::win32 {

class Win32Processes : public Processes {
public:
    // `beforeEnd`, when given, hears of the end just before it comes.
    explicit Win32Processes(ProgramEndListener* beforeEnd = nullptr);

    void startProgram(const std::string& path) override;
    [[noreturn]] void endProgram() override;

private:
    ProgramEndListener* beforeEnd_;
};

}  // namespace velmora::win32
