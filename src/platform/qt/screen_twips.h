#pragma once

// The primary screen's twips per pixel: 1440 divided by its logical dots
// per inch (15 at 96), 96 assumed when no screen can be asked.

namespace velmora::qt {

float twipsPerPixelX();
float twipsPerPixelY();

}  // namespace velmora::qt
