/*
 * Records what would be shown and returns without waiting for a user.
 */
#include "support/fake_dialogs.h"

namespace velmora::fake {

void FakeDialogs::messageBox(const std::string& text, const std::string& title) {
    log_.add("messageBox " + text);
    messages.push_back(title.empty() ? text : title + ": " + text);
    // The message is already stored here, so events run by the hook can see it, and messageBox()
    // returns only after them.
    if (whileBoxOpen) {
        whileBoxOpen(text);
    }
}

void FakeDialogs::showAboutModal(AboutWindowEvents& events) {
    log_.add("about shown");
    aboutShownWith.push_back(&events);
}

void FakeDialogs::setMousePointer(MousePointer shape) {
    log_.add(shape == MousePointer::Hourglass ? "pointer hourglass" : "pointer default");
    pointer = shape;
}

}  // namespace velmora::fake
