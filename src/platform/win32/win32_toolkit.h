#pragma once

// Win32 backend of Toolkit.
// Implements: MessageBoxA captioned with the title by default; the
// hourglass over the program's windows (answered in their WM_SETCURSOR);
// twips per pixel from the screen's logical dots per inch; programs started
// with CreateProcessA, no shell, in a normal window with the focus; the
// file test through GetFileAttributesA; the end through ExitProcess after
// the caller's last step.
// Does not: keep the started program's handles.

#include <functional>

#include "platform/window_toolkit.h"

namespace velmora::win32 {

class Win32Toolkit : public Toolkit {
public:
    // `beforeEnd` runs once when the program ends, before the process goes.
    explicit Win32Toolkit(std::function<void()> beforeEnd = {});

    std::string applicationTitle() const override;
    void messageBox(const std::string& text, const std::string& title = {}) override;
    void setMousePointer(MousePointer pointer) override;
    float twipsPerPixelX() const override;
    void startProgram(const std::string& path) override;
    bool fileExists(const std::string& path) const override;
    [[noreturn]] void endProgram() override;

    // Whether the program's windows show the hourglass now.
    bool hourglass() const { return hourglass_; }

private:
    std::function<void()> beforeEnd_;
    bool hourglass_ = false;
};

// Twips per pixel of the screen, across or down.
float screenTwipsPerPixel(bool across);

}  // namespace velmora::win32
