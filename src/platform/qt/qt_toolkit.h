#pragma once

// Qt backend of Toolkit.
//
// Implements: message boxes (QMessageBox, captioned with the application
// title), the hourglass as Qt's override cursor, the screen's twips per
// pixel from its logical DPI, program start through QProcess with no shell,
// the file test, and the immediate end of the process.
// Does not: keep any state of its own beyond the override cursor.

#include <functional>

#include "platform/window_toolkit.h"

namespace velmora::qt {

class QtToolkit : public Toolkit {
public:
    // `beforeEnd` runs just before the process ends, to let backends that
    // own outside resources (a started browser's profile folder) tidy up.
    explicit QtToolkit(std::function<void()> beforeEnd = {});

    std::string applicationTitle() const override;
    void messageBox(const std::string& text, const std::string& title = {}) override;
    void setMousePointer(MousePointer pointer) override;
    float twipsPerPixelX() const override;
    void startProgram(const std::string& path) override;
    bool fileExists(const std::string& path) const override;
    [[noreturn]] void endProgram() override;

private:
    std::function<void()> beforeEnd_;
    bool hourglass_ = false;
};

}  // namespace velmora::qt
