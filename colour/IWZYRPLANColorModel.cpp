/*
 * Converts colour values to hexadecimal text and back; the "$" prefix tells StrToInt the radix.
 */
#include "colour/IWZYRPLANColorModel.h"

namespace IWZYRPLANColorModel {

String CustomColorText(int32_t color) { return QStringLiteral("$") + IntToHex(color, 8); }

int32_t CustomColorFromText(const String& text) { return StrToInt(text); }

} // namespace IWZYRPLANColorModel
