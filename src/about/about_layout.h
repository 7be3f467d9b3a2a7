#pragma once

// The About dialog's layout, which every desktop backend builds its dialog
// from: the client area's size, each control's place in twips, the
// separator and the title's font. The backends convert twips to pixels at
// the screen's twips per pixel when the dialog opens.

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/dialogs.h"

namespace velmora {

// A rectangle in twips, from the client area's top left corner.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

enum class AboutControlKind { Picture, Label, OkButton, SysInfoButton };

// One control of aboutDialog.
struct AboutControl {
    AboutControlKind kind;
    // What a Label shows; unused by the other kinds.
    AboutLabel label;
    // The designed name, which the widget carries as its object name.
    const char* name;
    // A button's caption; the ampersand marks the access key.
    const char* caption;
    // The picture takes its icon's size, so only its place counts.
    TwipsRect place;
    // Drawn in black rather than in the system's text colour.
    bool blackText;
};

inline constexpr int kAboutClientWidth = 5730;
inline constexpr int kAboutClientHeight = 3555;

// In tab order: OK comes first among the buttons, and is the default and
// the cancel button.
inline constexpr std::array<AboutControl, 8> kAboutControls{{
    {AboutControlKind::Picture, {}, "iconPicture", "", {120, 240, 0, 0}, false},
    {AboutControlKind::Label, AboutLabel::Title, "titleLabel", "", {1080, 60, 3885, 480}, true},
    {AboutControlKind::Label,
     AboutLabel::Version,
     "versionLabel",
     "",
     {1080, 540, 3885, 225},
     false},
    {AboutControlKind::Label,
     AboutLabel::Copyright,
     "copyrightLabel",
     "",
     {1080, 840, 3885, 225},
     false},
    {AboutControlKind::Label,
     AboutLabel::Description,
     "descriptionLabel",
     "",
     {1050, 1125, 3885, 1170},
     true},
    {AboutControlKind::Label,
     AboutLabel::Disclaimer,
     "disclaimerLabel",
     "",
     {255, 2625, 3870, 825},
     true},
    {AboutControlKind::OkButton, {}, "okButton", "OK", {4245, 2625, 1260, 345}, false},
    {AboutControlKind::SysInfoButton,
     {},
     "sysInfoButton",
     "&System Info...",
     {4260, 3075, 1245, 345},
     false},
}};

// The etched separator: a grey line one pixel high over a white line two
// pixels high, from their left ends to the same right end.
struct SeparatorLine {
    int leftTwips;
    int topTwips;
    int pixelsHigh;
    std::uint8_t red, green, blue;
};

inline constexpr int kAboutSeparatorRightTwips = 5654;
inline constexpr std::array<SeparatorLine, 2> kAboutSeparator{{
    {90, 2445, 1, 128, 128, 128},
    {105, 2460, 2, 255, 255, 255},
}};

// titleLabel's font; the other controls keep the dialog's.
struct AboutTitleFont {
    const char* family;
    double points;
};

inline constexpr AboutTitleFont kAboutTitleFont{"MS Sans Serif", 13.5};

// A length of the layout in whole pixels at `twipsPerPixel`, to the nearest.
inline int aboutPixels(int twips, float twipsPerPixel) {
    return static_cast<int>(std::lround(static_cast<float>(twips) / twipsPerPixel));
}

}  // namespace velmora
