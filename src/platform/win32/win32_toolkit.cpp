/*
 * Carries the toolkit's requests straight to Win32: message boxes, pointer shape, screen scale,
 * program starts, file tests and the end of the process. The calls stand alone except for two
 * fields: the hourglass flag, set with the pointer and read by the windows, and the last step,
 * kept from construction until the end. A program that cannot be started is reported as one
 * Failure number, whatever reason Windows had.
 */
#include "platform/win32/win32_toolkit.h"

#include <windows.h>

#include <cstdio>

#include "about/app_info.h"
#include "platform/failure.h"

namespace velmora::win32 {

namespace {
constexpr float kTwipsPerInch = 1440.0F;
constexpr int kFileNotFound = 53;
}  // namespace

Win32Toolkit::Win32Toolkit(std::function<void()> beforeEnd) : beforeEnd_(std::move(beforeEnd)) {}

std::string Win32Toolkit::applicationTitle() const {
    return app_info::kTitle;
}

void Win32Toolkit::messageBox(const std::string& text, const std::string& title) {
    const std::string caption = title.empty() ? applicationTitle() : title;
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL);
}

void Win32Toolkit::setMousePointer(MousePointer pointer) {
    // Kept beyond this call because Windows asks for the cursor again as the mouse moves over a
    // window; SetCursor alone would last only until then.
    hourglass_ = pointer == MousePointer::Hourglass;
    SetCursor(LoadCursor(nullptr, hourglass_ ? IDC_WAIT : IDC_ARROW));
}

float screenTwipsPerPixel(bool across) {
    HDC screen = GetDC(nullptr);
    const int dotsPerInch =
        screen != nullptr ? GetDeviceCaps(screen, across ? LOGPIXELSX : LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    // At 96 dots per inch this gives 1440 / 96 = 15, at 144 it gives 10. A screen that cannot be
    // read counts as 96, so the divisor is never zero.
    return kTwipsPerInch / static_cast<float>(dotsPerInch > 0 ? dotsPerInch : 96);
}

float Win32Toolkit::twipsPerPixelX() const {
    return screenTwipsPerPixel(true);
}

void Win32Toolkit::startProgram(const std::string& path) {
    if (path.empty()) {
        throw Failure(kFileNotFound, "File not found");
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
        throw Failure(kFileNotFound, "File not found");
    }
    // Closing the handles does not end the program, which runs on by itself.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

bool Win32Toolkit::fileExists(const std::string& path) const {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void Win32Toolkit::endProgram() {
    if (beforeEnd_) {
        beforeEnd_();
    }
    // Writes out every open C output stream first, since ExitProcess unwinds no stack.
    std::fflush(nullptr);
    ExitProcess(0);
}

}  // namespace velmora::win32
