#pragma once
// The web-colour unit: the colour type of web properties, the table of named
// web colours and the conversions between colour values and text.

#include "host/rtl/Classes.h"
#include "host/vcl/Graphics.h"

#include <array>

// Values in the TColor layout 0x00BBGGRR; a distinct published type.
using TIWColor = int32_t;

PTypeInfo TypeInfoTIWColor();

struct TIWColorEntry {
    TIWColor Value;
    const char* Name;
};

extern const std::array<TIWColorEntry, 143> IWColors;

// True, with the colour stored, for every web colour name and every host colour
// name (web names first). Names match regardless of case.
bool IdentToIWColor(const String& ident, int32_t& color);
// The web name of the value, else the host's name, else "$" and eight
// hexadecimal digits: text that IdentToIWColor or StrToInt reads back.
String IWColorToString(TIWColor color);
// A name either side knows, or an integer text; anything else raises EConvertError.
TIWColor StringToIWColor(const String& text);
// One call per web colour name, in table order.
void GetIWColorValues(const TGetStrProc& proc);
