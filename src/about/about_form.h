#pragma once

#include <string>

#include "platform/window_toolkit.h"

namespace velmora {

inline constexpr const char* kAboutDisclaimer =
    "Warning... this application has no warranty nor may you assume it does anything.";

// "Version 2.0.15": the version numbers in decimal, without padding.
std::string versionLine();

// The load steps of a freshly made About dialog: the monitor window's icon
// of this moment (the tray animation's current frame) on the dialog and its
// picture box, then the caption and the labels from the program's metadata.
void loadAboutForm(AboutWindow& about, IconHandle monitorIcon);

}  // namespace velmora
