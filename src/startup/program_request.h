#pragma once

#include <string>

namespace velmora {

// What the command line asks for. "--help" and "--version" count only when
// the word is the whole argument string; anything else keeps its
// fixed-position meaning.
enum class ProgramRequest { Rotate, Help, Version };

ProgramRequest programRequest(const std::string& arguments);

// "Velmora 2.0.15"
std::string versionText();
// How to call the program, for --help.
std::string usageText();

}  // namespace velmora
