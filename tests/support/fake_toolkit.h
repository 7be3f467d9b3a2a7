#pragma once

#include <functional>
#include <set>
#include <stdexcept>

#include "platform/window_toolkit.h"
#include "support/call_log.h"

namespace velmora::fake {

// Thrown by FakeToolkit::endProgram so a test sees the program end.
struct ProgramEnded : std::exception {};

class FakeToolkit : public Toolkit {
public:
    explicit FakeToolkit(CallLog& log) : log_(log) {}

    std::set<std::string> existingFiles;
    // Programs that start; any other path fails to start.
    std::set<std::string> startablePrograms;
    std::vector<std::string> messages;
    std::vector<std::string> startedPrograms;
    MousePointer pointer = MousePointer::Default;
    // Runs while a message box is open, with its text: the events the box's
    // own event loop delivers before the user clicks OK.
    std::function<void(const std::string& text)> whileBoxOpen;

    std::string applicationTitle() const override { return "Velmora"; }
    void messageBox(const std::string& text, const std::string& title = {}) override;
    void setMousePointer(MousePointer pointer) override;
    float twipsPerPixelX() const override { return 15; }
    void startProgram(const std::string& path) override;
    bool fileExists(const std::string& path) const override {
        return existingFiles.count(path) > 0;
    }
    [[noreturn]] void endProgram() override;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
