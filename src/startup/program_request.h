#pragma once

#include <optional>
#include <string>

#include "platform/session_instance.h"

namespace velmora {

// What the command line asks for. "--help", "--version" and the requests
// for the running Velmora ("--next", "--previous", "--pause", "--resume",
// "--status") count only when the word is the whole argument string;
// anything else keeps its fixed-position meaning.
enum class ProgramRequest { Rotate, Help, Version, Remote };

ProgramRequest programRequest(const std::string& arguments);
// The request for the running Velmora that the argument string is, if any.
std::optional<RemoteRequest> remoteRequest(const std::string& arguments);

// "Velmora 2.0.15": the title and the build's version (about/version.h).
std::string versionText();
// How to call the program, for --help.
std::string usageText();

}  // namespace velmora
