#pragma once

// Qt backend of Processes.
// Implements:
//   [x] program start through QProcess, detached, with no arguments and no
//       shell
//   [x] the immediate end of the process after telling the one
//       ProgramEndListener it was given
//   [ ] wait for a started program, or look programs up on the PATH
//   [ ] run any destructor or handler when the process ends

#include "platform/processes.h"
#include "platform/support/program_end_listener.h"

namespace velmora::qt {

class QtProcesses : public Processes {
public:
    // `beforeEnd`, when given, hears of the end just before it comes.
    explicit QtProcesses(ProgramEndListener* beforeEnd = nullptr);

    void startProgram(const std::string& path) override;
    [[noreturn]] void endProgram() override;

private:
    ProgramEndListener* beforeEnd_;
};

}  // namespace velmora::qt
