#pragma once
// The picker field's picture, row by row, as 32-bit RGB pixels of the
// colours PickerFieldColor gives: worked out when the package is built, so
// that no process spends its first open of the dialog on 40,000 conversions
// in extended precision, nor on converting and copying them into a picture.

#include "colour/IWZYRPLANColorModel.h"

extern const uint32_t PickerFieldPixels[IWZYRPLANColorModel::HueRange * IWZYRPLANColorModel::SatRange];

// The pixel of a colour given as red in the low byte, blue in the third.
constexpr uint32_t PickerFieldPixel(int32_t color)
{
    const auto c = uint32_t(color);
    return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}
