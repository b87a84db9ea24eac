#pragma once
// The arithmetic under the colour dialog: colour value layout, the HSB <-> RGB
// conversions, step ranges, picker coordinates and the custom colour text.
// Every fraction is long double: the results must be those of 80-bit extended
// precision; one 64-bit operation on the path changes about one pixel in 200.

#include "host/rtl/Math.h"
#include "host/rtl/SysUtils.h"

#include <cstdint>

namespace IWZYRPLANColorModel {

constexpr int32_t HueRange = 200;
constexpr int32_t SatRange = 200;
constexpr int32_t BrightRange = 200;
constexpr int32_t RedRange = 256;
constexpr int32_t GreenRange = 256;
constexpr int32_t BlueRange = 256;

// A colour value is 0x00BBGGRR; the byte above blue is ignored when taking it apart.
constexpr int32_t RedOf(int32_t color) { return color & 0xFF; }
constexpr int32_t GreenOf(int32_t color) { return (color & 0xFF00) >> 8; }
constexpr int32_t BlueOf(int32_t color) { return (color & 0xFF0000) >> 16; }
// Channels are not masked: callers pass 0..255.
constexpr int32_t ColorOf(int32_t red, int32_t green, int32_t blue) { return red | (green << 8) | (blue << 16); }

// Inline: 80-bit arguments of an out-of-line call travel through memory, which
// doubles the cost of the picker field that every paint recomputes.
namespace Detail {

// Add a half, then truncate: halves go up.
inline int32_t Channel(long double fraction) { return static_cast<int32_t>(Trunc(fraction * 255.0L + 0.5L)); }

} // namespace Detail

inline int32_t HSBtoRGB(long double Hue, long double Sat, long double Bright)
{
    if (Sat == 0.0L) {
        const int32_t v = Detail::Channel(Bright);
        return v | (v << 8) | ((v << 16) & 0xFFFFFF);
    }
    const long double h6 = (Hue - static_cast<long double>(Floor(Hue))) * 6.0L;
    const long double f = h6 - static_cast<long double>(Floor(h6));
    const long double p = (1.0L - Sat) * Bright;
    const long double q = (1.0L - Sat * f) * Bright;
    const long double t = (1.0L - (1.0L - f) * Sat) * Bright;

    long double red, green, blue;
    switch (Trunc(h6)) {
    case 0: red = Bright, green = t, blue = p; break;
    case 1: red = q, green = Bright, blue = p; break;
    case 2: red = p, green = Bright, blue = t; break;
    case 3: red = p, green = q, blue = Bright; break;
    case 4: red = t, green = p, blue = Bright; break;
    case 5: red = Bright, green = p, blue = q; break;
    // A hue a hair below a whole number can round up to sector 6.
    default: return 0;
    }
    return Detail::Channel(red) | (Detail::Channel(green) << 8) | ((Detail::Channel(blue) << 16) & 0xFFFFFF);
}

inline void RGBToHSB(int32_t Red, int32_t Green, int32_t Blue, long double& Hue, long double& Sat, long double& Bright)
{
    const int32_t max = Max(Max(Red, Green), Blue);
    const int32_t min = Min(Min(Red, Green), Blue);
    const long double lmax = static_cast<long double>(max);
    const long double brightness = lmax / 255.0L;
    // Black has no saturation; dividing by its zero maximum is avoided.
    const long double saturation = max != 0 ? static_cast<long double>(max - min) / lmax : 0.0L;
    long double hue = 0.0L;
    if (saturation != 0.0L) {
        const long double d = static_cast<long double>(max - min);
        const long double rc = static_cast<long double>(max - Red) / d;
        const long double gc = static_cast<long double>(max - Green) / d;
        const long double bc = static_cast<long double>(max - Blue) / d;
        if (Red == max)
            hue = bc - gc;
        else if (Green == max)
            hue = (rc + 2.0L) - bc;
        else
            hue = (gc + 4.0L) - rc;
        hue = hue / 6.0L;
        if (hue < 0.0L) hue = hue + 1.0L;
    }
    Hue = hue;
    Sat = saturation;
    Bright = brightness;
}


// A step s of range R stands for s / R, divided in extended precision.
inline long double FractionOfStep(int32_t step, int32_t range)
{
    return static_cast<long double>(step) / static_cast<long double>(range);
}
// Round(range x fraction), halves to even: may reach the range itself.
inline int32_t StepOfFraction(long double fraction, int32_t range)
{
    return static_cast<int32_t>(Round(static_cast<long double>(range) * fraction));
}

// Picker field coordinates inside its one-pixel frame; no clamping.
constexpr int32_t HueToX(int32_t hue) { return hue + 1; }
constexpr int32_t XToHue(int32_t x) { return x - 1; }
constexpr int32_t SatToY(int32_t sat) { return SatRange - sat; }
constexpr int32_t YToSat(int32_t y) { return SatRange - y; }

// The colour of the picker field's pixel (x, y), the frame left out: hue
// step x and saturation step SatRange - 1 - y at brightness 150 of 200. It
// never depends on the dialog's state.
inline int32_t PickerFieldColor(int32_t x, int32_t y)
{
    const long double bright = static_cast<long double>(150) / static_cast<long double>(200);
    return HSBtoRGB(FractionOfStep(x, HueRange), FractionOfStep(SatRange - 1 - y, SatRange), bright);
}

// "$" and eight upper-case hexadecimal digits, e.g. "$00BFBFBF".
String CustomColorText(int32_t color);
// Reads the text with StrToInt; raises EConvertError when it is not an integer.
int32_t CustomColorFromText(const String& text);

} // namespace IWZYRPLANColorModel
