/*
 * Checks the host's colour names and their conversions: the list of names, name to value and back,
 * hex and decimal texts, and the resolving of system colours to RGB values.
 */
#include "host/vcl/Graphics.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QStringList HostColorNames()
{
    QStringList names;
    GetColorValues([&names](const String& s) { names << s; });
    return names;
}

TEST(HostColors, AtMost54NamesStandardOnesFirst)
{
    const QStringList names = HostColorNames();
    EXPECT_LE(names.size(), 54);
    EXPECT_EQ(names.first(), "clBlack");
    // The standard colours fill places 0 to 15, from clBlack to clWhite.
    EXPECT_EQ(names.at(15), "clWhite");
    EXPECT_TRUE(names.contains("clBtnFace"));
    EXPECT_TRUE(names.contains("clNone"));
    EXPECT_TRUE(names.contains("clDefault"));
    QStringList unique = names;
    // removeDuplicates returns how many entries it removed, so 0 means that no name is listed
    // twice.
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(HostColors, EveryNameRoundTrips)
{
    for (const String& name : HostColorNames()) {
        int32_t value = 0;
        ASSERT_TRUE(IdentToColor(name, value)) << name.toStdString();
        EXPECT_EQ(ColorToString(value), name);
        EXPECT_EQ(StringToColor(name), value);
        EXPECT_EQ(StringToColor(ColorToString(value)), value);
    }
}

TEST(HostColors, NamesMatchRegardlessOfCaseAndUnnamedValuesAreHex)
{
    int32_t value = 0;
    EXPECT_TRUE(IdentToColor("CLRED", value));
    EXPECT_EQ(value, clRed);
    EXPECT_FALSE(IdentToColor("clWebRed", value));
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    EXPECT_EQ(StringToColor("$00123456"), 0x123456);
    // Red is the lowest byte of a colour value, so decimal 255 is pure red.
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_THROW(StringToColor("reddish"), EConvertError);
}

TEST(HostColors, ColorToRGBResolvesSystemColoursThroughThePalette)
{
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    // clNone is no system colour and has no RGB value, so it has to pass through unchanged.
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_GE(ColorToRGB(SystemColor(0xFF)), 0);
}

} // namespace
