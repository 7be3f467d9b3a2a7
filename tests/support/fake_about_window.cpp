/*
 * Turns each call on the About dialog into one line of the shared log, so a test can compare texts
 * and their order without a screen.
 */
#include "support/fake_about_window.h"

namespace velmora::fake {

namespace {
// The switch has no default, so a compiler can warn when a label is added without a name; "?" is
// left for values outside the enum.
const char* labelName(AboutLabel label) {
    switch (label) {
        case AboutLabel::Title:
            return "Title";
        case AboutLabel::Version:
            return "Version";
        case AboutLabel::Copyright:
            return "Copyright";
        case AboutLabel::Description:
            return "Description";
        case AboutLabel::Disclaimer:
            return "Disclaimer";
    }
    return "?";
}
}  // namespace

void FakeAboutWindow::setIcon(IconHandle icon) {
    log_.add("setIcon " + std::to_string(icon));
}

void FakeAboutWindow::setPicture(IconHandle icon) {
    log_.add("setPicture " + std::to_string(icon));
}

void FakeAboutWindow::setCaption(const std::string& caption) {
    log_.add("setCaption " + caption);
}

void FakeAboutWindow::setLabelText(AboutLabel label, const std::string& text) {
    log_.add(std::string("setLabelText ") + labelName(label) + " " + text);
}

}  // namespace velmora::fake
