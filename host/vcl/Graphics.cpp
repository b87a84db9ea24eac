/*
 * Translates colours between their integer values, their names and plain RGB, using two constant
 * tables. The name table serves both directions of the lookup as well as the listing, so its row
 * order is the order in which names are reported. The palette is indexed by the low byte of a
 * system colour. A colour stays symbolic, such as clBtnFace, until ColorToRGB resolves it, which
 * lets it be written back by name.
 */
#include "host/vcl/Graphics.h"

#include <array>

namespace {

struct NamedColor {
    TColor Value;
    const char* Name;
};

// Each value occurs once, so a name turned into a value and back gives the same name. Keep the
// count equal to the rows: a row too many does not compile, but one too few leaves a last entry
// without a name, which GetColorValues would report as an empty text. Palette index 25 has no
// name, so that colour is written as $80000019.
constexpr std::array<NamedColor, 52> HostColors{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {RGB(192, 220, 192), "clMoneyGreen"},
    {RGB(166, 202, 240), "clSkyBlue"},
    {RGB(255, 251, 240), "clCream"},
    {RGB(160, 160, 164), "clMedGray"},
    {SystemColor(10), "clActiveBorder"},
    {SystemColor(2), "clActiveCaption"},
    {SystemColor(12), "clAppWorkSpace"},
    {SystemColor(1), "clBackground"},
    {SystemColor(15), "clBtnFace"},
    {SystemColor(20), "clBtnHighlight"},
    {SystemColor(16), "clBtnShadow"},
    {SystemColor(18), "clBtnText"},
    {SystemColor(9), "clCaptionText"},
    {SystemColor(27), "clGradientActiveCaption"},
    {SystemColor(28), "clGradientInactiveCaption"},
    {SystemColor(17), "clGrayText"},
    {SystemColor(13), "clHighlight"},
    {SystemColor(14), "clHighlightText"},
    {SystemColor(26), "clHotLight"},
    {SystemColor(11), "clInactiveBorder"},
    {SystemColor(3), "clInactiveCaption"},
    {SystemColor(19), "clInactiveCaptionText"},
    {SystemColor(24), "clInfoBk"},
    {SystemColor(23), "clInfoText"},
    {SystemColor(4), "clMenu"},
    {SystemColor(30), "clMenuBar"},
    {SystemColor(29), "clMenuHighlight"},
    {SystemColor(7), "clMenuText"},
    {SystemColor(0), "clScrollBar"},
    {SystemColor(21), "cl3DDkShadow"},
    {SystemColor(22), "cl3DLight"},
    {SystemColor(5), "clWindow"},
    {SystemColor(6), "clWindowFrame"},
    {SystemColor(8), "clWindowText"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

// The classic desktop scheme, by system colour index.
constexpr std::array<TColor, 31> SystemPalette{{
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
    RGB(236, 233, 216),
}};

} // namespace

// An integer type with two converters attached, through which a colour property can be read and
// written by name.
PTypeInfo TypeInfoTColor()
{
    static const TTypeInfo info{QStringLiteral("TColor"), TTypeKind::tkInteger, nullptr, {}, &IdentToColor,
                                &ColorToIdent};
    return &info;
}

void GetColorValues(const TGetStrProc& proc)
{
    for (const NamedColor& c : HostColors) proc(QString::fromLatin1(c.Name));
}

// Searches from the top and leaves color untouched when nothing matches. The texts are built on
// the first call and share their index with HostColors, so a match at i gives the value at i.
bool IdentToColor(const String& ident, int32_t& color)
{
    // The names as texts once, not a new text for each name compared.
    static const std::array<String, HostColors.size()> names = [] {
        std::array<String, HostColors.size()> texts;
        for (size_t i = 0; i < HostColors.size(); ++i) texts[i] = QString::fromLatin1(HostColors[i].Name);
        return texts;
    }();
    for (size_t i = 0; i < HostColors.size(); ++i) {
        if (SameText(ident, names[i])) {
            color = HostColors[i].Value;
            return true;
        }
    }
    return false;
}

// Compares the exact value, not the resolved colour: RGB(212, 208, 200) looks like clBtnFace but
// gets no name. On false, ident is left as it was.
bool ColorToIdent(int32_t color, String& ident)
{
    for (const NamedColor& c : HostColors) {
        if (c.Value == color) {
            ident = QString::fromLatin1(c.Name);
            return true;
        }
    }
    return false;
}

String ColorToString(TColor color)
{
    String ident;
    if (ColorToIdent(color, ident)) return ident;
    // Blue comes first in the digits: RGB(1, 2, 3) gives $00030201.
    return QStringLiteral("$") + IntToHex(color, 8);
}

// Names are tried before numbers, so "clRed" and "255" both give 255.
TColor StringToColor(const String& text)
{
    int32_t color = 0;
    if (IdentToColor(text, color)) return color;
    return StrToInt(text);
}

// The top bit marks a system colour, which makes the value negative as a signed integer. clBtnFace
// is 0x8000000F, so index 15 gives RGB(212, 208, 200). An index above 30 gives black. clNone and
// clDefault are not negative and come back unchanged, so callers have to handle them beforehand.
TColor ColorToRGB(TColor color)
{
    if (color >= 0) return color;
    const uint32_t index = uint32_t(color) & 0xFF;
    return index < SystemPalette.size() ? SystemPalette[index] : clBlack;
}
