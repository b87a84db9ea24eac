#include "host/iwcolor/IWColor.h"

// The CSS named colours (with both spellings of grey and light grey), as
// 0x00BBGGRR; the comment gives the web's #RRGGBB.
const std::array<TIWColorEntry, 143> IWColors{{
    {0x00FFF8F0, "clWebAliceBlue"},  // #F0F8FF
    {0x00D7EBFA, "clWebAntiqueWhite"},  // #FAEBD7
    {0x00FFFF00, "clWebAqua"},  // #00FFFF
    {0x00D4FF7F, "clWebAquamarine"},  // #7FFFD4
    {0x00FFFFF0, "clWebAzure"},  // #F0FFFF
    {0x00DCF5F5, "clWebBeige"},  // #F5F5DC
    {0x00C4E4FF, "clWebBisque"},  // #FFE4C4
    {0x00000000, "clWebBlack"},  // #000000
    {0x00CDEBFF, "clWebBlanchedAlmond"},  // #FFEBCD
    {0x00FF0000, "clWebBlue"},  // #0000FF
    {0x00E22B8A, "clWebBlueViolet"},  // #8A2BE2
    {0x002A2AA5, "clWebBrown"},  // #A52A2A
    {0x0087B8DE, "clWebBurlyWood"},  // #DEB887
    {0x00A09E5F, "clWebCadetBlue"},  // #5F9EA0
    {0x0000FF7F, "clWebChartreuse"},  // #7FFF00
    {0x001E69D2, "clWebChocolate"},  // #D2691E
    {0x00507FFF, "clWebCoral"},  // #FF7F50
    {0x00ED9564, "clWebCornflowerBlue"},  // #6495ED
    {0x00DCF8FF, "clWebCornsilk"},  // #FFF8DC
    {0x003C14DC, "clWebCrimson"},  // #DC143C
    {0x00FFFF00, "clWebCyan"},  // #00FFFF
    {0x008B0000, "clWebDarkBlue"},  // #00008B
    {0x008B8B00, "clWebDarkCyan"},  // #008B8B
    {0x000B86B8, "clWebDarkGoldenRod"},  // #B8860B
    {0x00A9A9A9, "clWebDarkGray"},  // #A9A9A9
    {0x00006400, "clWebDarkGreen"},  // #006400
    {0x006BB7BD, "clWebDarkKhaki"},  // #BDB76B
    {0x008B008B, "clWebDarkMagenta"},  // #8B008B
    {0x002F6B55, "clWebDarkOliveGreen"},  // #556B2F
    {0x00008CFF, "clWebDarkOrange"},  // #FF8C00
    {0x00CC3299, "clWebDarkOrchid"},  // #9932CC
    {0x0000008B, "clWebDarkRed"},  // #8B0000
    {0x007A96E9, "clWebDarkSalmon"},  // #E9967A
    {0x008FBC8F, "clWebDarkSeaGreen"},  // #8FBC8F
    {0x008B3D48, "clWebDarkSlateBlue"},  // #483D8B
    {0x004F4F2F, "clWebDarkSlateGray"},  // #2F4F4F
    {0x00D1CE00, "clWebDarkTurquoise"},  // #00CED1
    {0x00D30094, "clWebDarkViolet"},  // #9400D3
    {0x009314FF, "clWebDeepPink"},  // #FF1493
    {0x00FFBF00, "clWebDeepSkyBlue"},  // #00BFFF
    {0x00696969, "clWebDimGray"},  // #696969
    {0x00FF901E, "clWebDodgerBlue"},  // #1E90FF
    {0x002222B2, "clWebFireBrick"},  // #B22222
    {0x00F0FAFF, "clWebFloralWhite"},  // #FFFAF0
    {0x00228B22, "clWebForestGreen"},  // #228B22
    {0x00FF00FF, "clWebFuchsia"},  // #FF00FF
    {0x00DCDCDC, "clWebGainsboro"},  // #DCDCDC
    {0x00FFF8F8, "clWebGhostWhite"},  // #F8F8FF
    {0x0000D7FF, "clWebGold"},  // #FFD700
    {0x0020A5DA, "clWebGoldenRod"},  // #DAA520
    {0x00808080, "clWebGray"},  // #808080
    {0x00808080, "clWebGrey"},  // #808080
    {0x00008000, "clWebGreen"},  // #008000
    {0x002FFFAD, "clWebGreenYellow"},  // #ADFF2F
    {0x00F0FFF0, "clWebHoneyDew"},  // #F0FFF0
    {0x00B469FF, "clWebHotPink"},  // #FF69B4
    {0x005C5CCD, "clWebIndianRed"},  // #CD5C5C
    {0x0082004B, "clWebIndigo"},  // #4B0082
    {0x00F0FFFF, "clWebIvory"},  // #FFFFF0
    {0x008CE6F0, "clWebKhaki"},  // #F0E68C
    {0x00FAE6E6, "clWebLavender"},  // #E6E6FA
    {0x00F5F0FF, "clWebLavenderBlush"},  // #FFF0F5
    {0x0000FC7C, "clWebLawnGreen"},  // #7CFC00
    {0x00CDFAFF, "clWebLemonChiffon"},  // #FFFACD
    {0x00E6D8AD, "clWebLightBlue"},  // #ADD8E6
    {0x008080F0, "clWebLightCoral"},  // #F08080
    {0x00FFFFE0, "clWebLightCyan"},  // #E0FFFF
    {0x00D2FAFA, "clWebLightGoldenRodYellow"},  // #FAFAD2
    {0x00D3D3D3, "clWebLightGray"},  // #D3D3D3
    {0x00D3D3D3, "clWebLightGrey"},  // #D3D3D3
    {0x0090EE90, "clWebLightGreen"},  // #90EE90
    {0x00C1B6FF, "clWebLightPink"},  // #FFB6C1
    {0x007AA0FF, "clWebLightSalmon"},  // #FFA07A
    {0x00AAB220, "clWebLightSeaGreen"},  // #20B2AA
    {0x00FACE87, "clWebLightSkyBlue"},  // #87CEFA
    {0x00998877, "clWebLightSlateGray"},  // #778899
    {0x00DEC4B0, "clWebLightSteelBlue"},  // #B0C4DE
    {0x00E0FFFF, "clWebLightYellow"},  // #FFFFE0
    {0x0000FF00, "clWebLime"},  // #00FF00
    {0x0032CD32, "clWebLimeGreen"},  // #32CD32
    {0x00E6F0FA, "clWebLinen"},  // #FAF0E6
    {0x00FF00FF, "clWebMagenta"},  // #FF00FF
    {0x00000080, "clWebMaroon"},  // #800000
    {0x00AACD66, "clWebMediumAquaMarine"},  // #66CDAA
    {0x00CD0000, "clWebMediumBlue"},  // #0000CD
    {0x00D355BA, "clWebMediumOrchid"},  // #BA55D3
    {0x00DB7093, "clWebMediumPurple"},  // #9370DB
    {0x0071B33C, "clWebMediumSeaGreen"},  // #3CB371
    {0x00EE687B, "clWebMediumSlateBlue"},  // #7B68EE
    {0x009AFA00, "clWebMediumSpringGreen"},  // #00FA9A
    {0x00CCD148, "clWebMediumTurquoise"},  // #48D1CC
    {0x008515C7, "clWebMediumVioletRed"},  // #C71585
    {0x00701919, "clWebMidnightBlue"},  // #191970
    {0x00FAFFF5, "clWebMintCream"},  // #F5FFFA
    {0x00E1E4FF, "clWebMistyRose"},  // #FFE4E1
    {0x00B5E4FF, "clWebMoccasin"},  // #FFE4B5
    {0x00ADDEFF, "clWebNavajoWhite"},  // #FFDEAD
    {0x00800000, "clWebNavy"},  // #000080
    {0x00E6F5FD, "clWebOldLace"},  // #FDF5E6
    {0x00008080, "clWebOlive"},  // #808000
    {0x00238E6B, "clWebOliveDrab"},  // #6B8E23
    {0x0000A5FF, "clWebOrange"},  // #FFA500
    {0x000045FF, "clWebOrangeRed"},  // #FF4500
    {0x00D670DA, "clWebOrchid"},  // #DA70D6
    {0x00AAE8EE, "clWebPaleGoldenRod"},  // #EEE8AA
    {0x0098FB98, "clWebPaleGreen"},  // #98FB98
    {0x00EEEEAF, "clWebPaleTurquoise"},  // #AFEEEE
    {0x009370DB, "clWebPaleVioletRed"},  // #DB7093
    {0x00D5EFFF, "clWebPapayaWhip"},  // #FFEFD5
    {0x00B9DAFF, "clWebPeachPuff"},  // #FFDAB9
    {0x003F85CD, "clWebPeru"},  // #CD853F
    {0x00CBC0FF, "clWebPink"},  // #FFC0CB
    {0x00DDA0DD, "clWebPlum"},  // #DDA0DD
    {0x00E6E0B0, "clWebPowderBlue"},  // #B0E0E6
    {0x00800080, "clWebPurple"},  // #800080
    {0x00993366, "clWebRebeccaPurple"},  // #663399
    {0x000000FF, "clWebRed"},  // #FF0000
    {0x008F8FBC, "clWebRosyBrown"},  // #BC8F8F
    {0x00E16941, "clWebRoyalBlue"},  // #4169E1
    {0x0013458B, "clWebSaddleBrown"},  // #8B4513
    {0x007280FA, "clWebSalmon"},  // #FA8072
    {0x0060A4F4, "clWebSandyBrown"},  // #F4A460
    {0x00578B2E, "clWebSeaGreen"},  // #2E8B57
    {0x00EEF5FF, "clWebSeaShell"},  // #FFF5EE
    {0x002D52A0, "clWebSienna"},  // #A0522D
    {0x00C0C0C0, "clWebSilver"},  // #C0C0C0
    {0x00EBCE87, "clWebSkyBlue"},  // #87CEEB
    {0x00CD5A6A, "clWebSlateBlue"},  // #6A5ACD
    {0x00908070, "clWebSlateGray"},  // #708090
    {0x00FAFAFF, "clWebSnow"},  // #FFFAFA
    {0x007FFF00, "clWebSpringGreen"},  // #00FF7F
    {0x00B48246, "clWebSteelBlue"},  // #4682B4
    {0x008CB4D2, "clWebTan"},  // #D2B48C
    {0x00808000, "clWebTeal"},  // #008080
    {0x00D8BFD8, "clWebThistle"},  // #D8BFD8
    {0x004763FF, "clWebTomato"},  // #FF6347
    {0x00D0E040, "clWebTurquoise"},  // #40E0D0
    {0x00EE82EE, "clWebViolet"},  // #EE82EE
    {0x00B3DEF5, "clWebWheat"},  // #F5DEB3
    {0x00FFFFFF, "clWebWhite"},  // #FFFFFF
    {0x00F5F5F5, "clWebWhiteSmoke"},  // #F5F5F5
    {0x0000FFFF, "clWebYellow"},  // #FFFF00
    {0x0032CD9A, "clWebYellowGreen"},  // #9ACD32
}};

namespace {
// The web name, else the host's name.
bool IWColorToIdent(int32_t color, String& ident)
{
    for (const TIWColorEntry& entry : IWColors) {
        if (entry.Value == color) {
            ident = QString::fromLatin1(entry.Name);
            return true;
        }
    }
    return ColorToIdent(color, ident);
}
} // namespace

PTypeInfo TypeInfoTIWColor()
{
    static const TTypeInfo info{QStringLiteral("TIWColor"), TTypeKind::tkInteger, nullptr, {}, &IdentToIWColor,
                                &IWColorToIdent};
    return &info;
}

bool IdentToIWColor(const String& ident, int32_t& color)
{
    for (const TIWColorEntry& entry : IWColors) {
        if (SameText(ident, QLatin1String(entry.Name))) {
            color = entry.Value;
            return true;
        }
    }
    return IdentToColor(ident, color);
}

String IWColorToString(TIWColor color)
{
    String ident;
    return IWColorToIdent(color, ident) ? ident : ColorToString(color);
}

TIWColor StringToIWColor(const String& text)
{
    int32_t color = 0;
    if (IdentToIWColor(text, color)) return color;
    return StrToInt(text);
}

void GetIWColorValues(const TGetStrProc& proc)
{
    for (const TIWColorEntry& entry : IWColors) proc(QString::fromLatin1(entry.Name));
}
