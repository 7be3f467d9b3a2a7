#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "support/call_log.h"

namespace velmora::fake {

// Dialogs without a screen: message boxes are kept and logged
// ("messageBox <text>"), the pointer shape is remembered, and an About
// dialog is only logged ("about shown") with the events it was shown with.
class FakeDialogs : public Dialogs {
public:
    explicit FakeDialogs(CallLog& log) : log_(log) {}

    // "<title>: <text>" when a title was given, else the text.
    std::vector<std::string> messages;
    MousePointer pointer = MousePointer::Default;
    std::vector<AboutWindowEvents*> aboutShownWith;
    // Runs while a message box is open, with its text: the events the box's
    // own event loop delivers before the user clicks OK.
    std::function<void(const std::string& text)> whileBoxOpen;

    void messageBox(const std::string& text, const std::string& title = {}) override;
    void showAboutModal(AboutWindowEvents& events) override;
    void setMousePointer(MousePointer pointer) override;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
