/*
 * Records message boxes, pointer shapes and program starts, and turns the program's end into an
 * exception the test can catch.
 */
#include "support/fake_toolkit.h"

#include "platform/failure.h"

namespace velmora::fake {

void FakeToolkit::messageBox(const std::string& text, const std::string& title) {
    log_.add("messageBox " + text);
    // With title "Velmora" and text "Done" this keeps "Velmora: Done", while the log has the text
    // alone.
    messages.push_back(title.empty() ? text : title + ": " + text);
    if (whileBoxOpen) {
        whileBoxOpen(text);
    }
}

void FakeToolkit::setMousePointer(MousePointer shape) {
    log_.add(shape == MousePointer::Hourglass ? "pointer hourglass" : "pointer default");
    pointer = shape;
}

void FakeToolkit::startProgram(const std::string& path) {
    log_.add("startProgram " + path);
    if (startablePrograms.count(path) == 0) {
        throw Failure(53, "File not found");
    }
    startedPrograms.push_back(path);
}

void FakeToolkit::endProgram() {
    log_.add("endProgram");
    // Throwing keeps the promise never to return.
    throw ProgramEnded{};
}

}  // namespace velmora::fake
