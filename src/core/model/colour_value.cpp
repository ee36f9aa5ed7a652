#include "core/model/colour_value.h"

#include <algorithm>
#include <cmath>

#include <array>

namespace veltrano {

namespace {
// The standard Windows scheme, by system colour number. The card expects window text (8) to
// draw black; the designer's ground (10) and the disabled boxes (17) use these too.
constexpr std::array<std::uint32_t, 31> kSystemRgb = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop
    0x000080, // 2 active caption
    0x808080, // 3 inactive caption
    0xC0C0C0, // 4 menu
    0xFFFFFF, // 5 window
    0x000000, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0xFFFFFF, // 9 caption text
    0xC0C0C0, // 10 active border
    0xC0C0C0, // 11 inactive border
    0x808080, // 12 application workspace
    0x000080, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xC0C0C0, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xC0C0C0, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x000000, // 21 3-D dark shadow
    0xC0C0C0, // 22 3-D light
    0x000000, // 23 tool tip text
    0xFFFFE1, // 24 tool tip background
    0xB5B5B5, // 25 unused on the platform: neutral grey
    0x0000FF, // 26 hot light
    0x1084D0, // 27 gradient active caption
    0xB5B5B5, // 28 gradient inactive caption
    0x316AC5, // 29 menu highlight
    0xECE9D8, // 30 menu bar
};
} // namespace

QColor resolveColour(ColourValue v)
{
    if (isSystemColour(v)) {
        const std::uint32_t n = v & 0x7FFFFFFFu;
        if (n < kSystemRgb.size())
            return QColor(QRgb(kSystemRgb[n]));
        return QColor(Qt::black);
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

ColourValue colourValueFromRgb(const QColor &c)
{
    return ColourValue(c.red()) | (ColourValue(c.green()) << 8) | (ColourValue(c.blue()) << 16);
}

namespace {
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}
} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleBackground(const QColor &text)
{
    constexpr double kLegible = 3.0;
    const QColor white(Qt::white);
    if (contrastRatio(text, white) >= kLegible)
        return white;
    // Below 3:1 on white a colour's luminance is above 0.3, which gives at least 4:1 on this.
    return QColor(0x30, 0x30, 0x30);
}

} // namespace veltrano
