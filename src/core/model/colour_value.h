#pragma once
// A card colour as the project file stores it: up to 0x00FFFFFF an RGB value with red in the
// lowest byte; 0x80000000 + n the platform's system colour number n, kept as such and resolved
// only when something is drawn.
#include <QColor>
#include <cstdint>

namespace veltrano {

using ColourValue = std::uint32_t;

constexpr ColourValue kSystemColourBase = 0x80000000u;
constexpr ColourValue kWindowText = kSystemColourBase + 8;
constexpr ColourValue kActiveBorder = kSystemColourBase + 10;
constexpr ColourValue kAppWorkspace = kSystemColourBase + 12;
constexpr ColourValue kGreyText = kSystemColourBase + 17;
constexpr ColourValue kRgbRed = 0x000000FFu;
constexpr ColourValue kRgbWhite = 0x00FFFFFFu;
constexpr ColourValue kRgbBlack = 0;

constexpr bool isSystemColour(ColourValue v) { return (v & kSystemColourBase) != 0; }

// The one place where a colour value becomes something to draw with.
QColor resolveColour(ColourValue v);

// A dialog's colour back into a card colour value (RGB, red in the lowest byte).
ColourValue colourValueFromRgb(const QColor &c);

// The contrast ratio of two colours as WCAG defines it, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
// What a text of colour `text` is shown on where it must stay legible while keeping its colour
// (the data editor's boxes): white, or a dark grey where white gives less than 3:1 (white or
// light yellow texts, as used over a dark photo).
QColor legibleBackground(const QColor &text);

} // namespace veltrano
