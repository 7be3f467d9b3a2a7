/*
 * Starts other programs without keeping any tie to them, and ends this one at once after telling a
 * single listener. An empty path and a refused start both surface as the same FileNotFound
 * failure.
 */
#include "platform/win32/win32_processes.h"

#include <windows.h>

#include <cstdio>

#include "platform/failure.h"

namespace velmora::win32 {

Win32Processes::Win32Processes(ProgramEndListener* beforeEnd) : beforeEnd_(beforeEnd) {}

void Win32Processes::startProgram(const std::string& path) {
    if (path.empty()) {
        throw Failure(FailureKind::FileNotFound, "File not found");
    }
    // The path names the program exactly; the command line only repeats it,
    // quoted, as the program's own first argument.
    std::string commandLine = '"' + path + '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process) == FALSE) {
        throw Failure(FailureKind::FileNotFound, "File not found");
    }
    // Closing these handles does not end the started program. It only gives up this process's hold
    // on it, which would otherwise last until Velmora ends.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void Win32Processes::endProgram() {
    // ExitProcess unwinds no stack, so destructors of live local objects do not run. The listener
    // has to finish its cleanup inside this call.
    if (beforeEnd_ != nullptr) {
        beforeEnd_->onProgramEnd();
    }
    // ExitProcess does not go through the C runtime's exit(), so buffered output is written here;
    // null means every open output stream.
    std::fflush(nullptr);
    ExitProcess(0);
}

}  // namespace velmora::win32
