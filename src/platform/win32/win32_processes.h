#pragma once

// Win32 backend of Processes.
// Implements:
//   [x] program start with CreateProcessA, no shell, in a normal window
//       with the focus, its command line only its own path, quoted
//   [x] the immediate end through ExitProcess, after telling the one
//       ProgramEndListener it was given
//   [ ] wait for a started program or keep its handles
//   [ ] look programs up on the PATH

#include "platform/processes.h"
#include "platform/support/program_end_listener.h"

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
