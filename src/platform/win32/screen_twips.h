#pragma once

// The screen's twips per pixel on Win32, from its logical dots per inch
// (1440 twips to the inch; 15 at 96 dots per inch, which is also the
// answer when the screen cannot be asked).

namespace velmora::win32 {

// The screen's logical dots per inch, across or down.
int screenDotsPerInch(bool across);

// Twips per pixel of the screen, across or down.
float screenTwipsPerPixel(bool across);

}  // namespace velmora::win32
