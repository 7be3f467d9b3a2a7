#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/processes.h"
#include "support/call_log.h"

namespace velmora::fake {

// Thrown by FakeProcesses::endProgram so a test sees the program end.
struct ProgramEnded : std::exception {};

// Processes without starting any: programs exist and start as the test
// says, each start and the end are logged ("startProgram <path>",
// "endProgram").
class FakeProcesses : public Processes {
public:
    explicit FakeProcesses(CallLog& log) : log_(log) {}

    // Programs that start; any other path fails to start.
    std::set<std::string> startablePrograms;
    std::vector<std::string> startedPrograms;

    void startProgram(const std::string& path) override;
    [[noreturn]] void endProgram() override;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
