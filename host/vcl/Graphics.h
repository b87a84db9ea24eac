#pragma once
// The host's colours: the TColor layout 0x00BBGGRR, its named colours, and the
// resolution of system colours to plain RGB through a fixed palette.

#include "host/rtl/Classes.h"
#include "host/vcl/Objects.h"

#include <cstdint>

using TColor = int32_t;

constexpr TColor RGB(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clWhite = RGB(255, 255, 255);

// System colours: the top bit set, the low byte an index into the palette.
constexpr TColor SystemColor(int index) { return TColor(0x80000000u | uint32_t(index)); }
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clNone = TColor(0x1FFFFFFF);
constexpr TColor clDefault = TColor(0x20000000);

PTypeInfo TypeInfoTColor();

// Calls proc once per host colour name, in the host's order.
void GetColorValues(const TGetStrProc& proc);
// Names match regardless of case.
bool IdentToColor(const String& ident, int32_t& color);
bool ColorToIdent(int32_t color, String& ident);
// The name of the colour, or "$" and eight hexadecimal digits.
String ColorToString(TColor color);
// A host colour name or an integer text; anything else raises EConvertError.
TColor StringToColor(const String& text);
// Plain RGB, red in the low byte: system colours through the palette, other
// values unchanged.
TColor ColorToRGB(TColor color);
