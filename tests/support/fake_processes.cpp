/*
 * Stands in for starting and ending programs: a start succeeds for listed paths, and both failure
 * and program end surface as exceptions.
 */
#include "support/fake_processes.h"

#include "platform/failure.h"

namespace velmora::fake {

void FakeProcesses::startProgram(const std::string& path) {
    log_.add("startProgram " + path);
    if (startablePrograms.count(path) == 0) {
        throw Failure(FailureKind::FileNotFound, "File not found");
    }
    // Reached after a successful start; a refused path appears in the log alone.
    startedPrograms.push_back(path);
}

void FakeProcesses::endProgram() {
    log_.add("endProgram");
    throw ProgramEnded{};
}

}  // namespace velmora::fake
