/*
 * Checks the conversion between hue, saturation and brightness fractions and packed colours in
 * both directions, and the picker field, coordinates and custom colour text that go with it.
 * Single cases with known answers run as parameter tables, and loops then sweep steps, a lattice
 * of channels and the whole field. The model's fractions are long double, and some expected values
 * differ from what double gives; a double evaluation is kept here to count those differences.
 * Packed colours hold red in the low byte.
 */
#include "colour/IWZYRPLANColorModel.h"
#include "colour/PickerFieldTable.h"

#include <QColor>
#include <gtest/gtest.h>

#include "host/rtl/Math.h"

#include <cmath>

using namespace IWZYRPLANColorModel;

namespace {

struct HsbCase {
    long double Hue, Sat, Bright;
    int32_t Color;
};

class HSBtoRGBGives : public ::testing::TestWithParam<HsbCase> {};

TEST_P(HSBtoRGBGives, TheColour)
{
    const HsbCase& c = GetParam();
    EXPECT_EQ(HSBtoRGB(c.Hue, c.Sat, c.Bright), c.Color) << std::hex << HSBtoRGB(c.Hue, c.Sat, c.Bright);
}

// Hue 1 wraps round to red, the same as hue 0. The starting grey is 0.75 * 255 + 0.5 = 191.75, cut
// to 191, which is BF in each channel.
INSTANTIATE_TEST_SUITE_P(
    Cases, HSBtoRGBGives,
    ::testing::Values(HsbCase{0, 0, 0.75L, 0xBFBFBF},           // the dialog's starting grey
                      HsbCase{0.3L, 0, 0.75L, 0xBFBFBF},        // a grey ignores the hue
                      HsbCase{0, 0, 1, 0xFFFFFF}, HsbCase{0.5L, 1, 1, 0xFFFF00},
                      HsbCase{1.0L / 6, 1, 1, 0x00FFFF}, HsbCase{1, 1, 1, 0x0000FF},
                      HsbCase{2.0L / 3, 1, 1, 0xFF0000}, HsbCase{0.999L, 1, 1, 0x0200FF},
                      // Step 60 of hue, 150 of saturation, brightness 150/200: double gives $0030BF4D.
                      HsbCase{60.0L / 200, 150.0L / 200, 150.0L / 200, 0x0030BF4C},
                      // H + 1 rounds to 1, so h6 is 6: the sector guard answers black.
                      HsbCase{-std::ldexp(1.0L, -70), 1, 1, 0},
                      // A hair below 1 stays in sector 5.
                      HsbCase{1 - std::ldexp(1.0L, -64), 1, 1, 0x0000FF}));

TEST(HSBtoRGB, FullBrightnessNeverOverflowsAChannel)
{
    for (int h = 0; h <= HueRange; ++h) {
        for (int s = 0; s <= SatRange; s += 10) {
            const int32_t c = HSBtoRGB(FractionOfStep(h, HueRange), FractionOfStep(s, SatRange), 1);
            // A blue of 256 would set bit 24. The largest channel is to be exactly 255, as 1 * 255
            // + 0.5 = 255.5 is cut and not rounded up.
            ASSERT_EQ(c & ~0xFFFFFF, 0) << h << "," << s;
            ASSERT_EQ(Max(Max(RedOf(c), GreenOf(c)), BlueOf(c)), 255) << h << "," << s;
        }
    }
}

struct StepCase {
    int32_t Red, Green, Blue;
    int32_t HueStep, SatStep, BrightStep;
};

class RGBToHSBSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(RGBToHSBSteps, RoundHalvesToEven)
{
    const StepCase& c = GetParam();
    long double hue = -1, sat = -1, bright = -1;
    RGBToHSB(c.Red, c.Green, c.Blue, hue, sat, bright);
    EXPECT_EQ(StepOfFraction(hue, HueRange), c.HueStep);
    EXPECT_EQ(StepOfFraction(sat, SatRange), c.SatStep);
    EXPECT_EQ(StepOfFraction(bright, BrightRange), c.BrightStep);
    EXPECT_GE(hue, 0.0L);
    // The fraction stays below 1 even where its step is 200: 255, 0, 1 gives 1529 / 1530, and
    // times 200 that is 199.87, rounded to 200.
    EXPECT_LT(hue, 1.0L);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RGBToHSBSteps,
    ::testing::Values(StepCase{0, 0, 0, 0, 0, 0}, StepCase{128, 128, 128, 0, 0, 100},
                      StepCase{255, 0, 0, 0, 200, 200},
                      StepCase{255, 255, 0, 33, 200, 200},  // a tie takes the red branch
                      StepCase{0, 255, 0, 67, 200, 200}, StepCase{0, 0, 255, 133, 200, 200},
                      StepCase{255, 0, 1, 200, 200, 200},   // hue 1 - 1/1530
                      StepCase{16, 15, 15, 0, 12, 13},      // saturation exactly 1/16: 12.5 -> 12
                      // In double the hue step is 108.
                      StepCase{0, 31, 40, 107, 200, 31}));

TEST(RGBToHSB, ExactFractionsAtTheCorners)
{
    long double hue, sat, bright;
    RGBToHSB(16, 15, 15, hue, sat, bright);
    EXPECT_EQ(sat, 1.0L / 16);
    RGBToHSB(255, 0, 1, hue, sat, bright);
    EXPECT_EQ(hue, 1.0L - 1.0L / 1530);
    RGBToHSB(255, 255, 0, hue, sat, bright);
    EXPECT_EQ(hue, 1.0L / 6);
    EXPECT_EQ(sat, 1.0L);
    EXPECT_EQ(bright, 1.0L);
}

TEST(RGBToHSB, EveryChannelTripleOfAColourCubeLatticeReadsBackThroughHSBtoRGB)
{
    // The two conversions are inverses up to channel rounding.
    for (int r = 0; r < 256; r += 15) {
        // The steps 15, 17 and 51 all divide 255, so each channel includes both 0 and 255; that
        // makes 18 * 16 * 6 = 1728 colours.
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 51) {
                long double hue, sat, bright;
                RGBToHSB(r, g, b, hue, sat, bright);
                ASSERT_EQ(HSBtoRGB(hue, sat, bright), ColorOf(r, g, b)) << r << "," << g << "," << b;
            }
        }
    }
}

// The same field evaluated in double: the exact evaluation must differ from it
// in the pixels an independent 80-bit computation found.
int32_t HSBtoRGBInDouble(double h, double s, double v)
{
    const double h6 = (h - std::floor(h)) * 6, f = h6 - std::floor(h6);
    const double p = (1 - s) * v, q = (1 - s * f) * v, t = (1 - (1 - f) * s) * v;
    // One row per sixth of the hue circle, in red, green, blue order. v is the largest channel and
    // p the smallest, while q falls and t rises with f across a sector.
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const auto channel = [](double x) { return int32_t(std::trunc(x * 255 + 0.5)); };
    const double* c = rgb[int(h6)];
    return channel(c[0]) | (channel(c[1]) << 8) | (channel(c[2]) << 16);
}

TEST(HSBtoRGB, PickerFieldDiffersFromDoublePrecisionIn203Pixels)
{
    int differing = 0;
    for (int i = 0; i < HueRange; ++i) {
        for (int n = 0; n < SatRange; ++n) {
            const long double hue = FractionOfStep(i, HueRange), sat = FractionOfStep(n, SatRange);
            const long double bright = FractionOfStep(150, BrightRange);
            if (HSBtoRGB(hue, sat, bright) != HSBtoRGBInDouble(i / 200.0, n / 200.0, 150 / 200.0)) ++differing;
        }
    }
    // The count is over 40000 pixels and rests on long double being wider than double; a changed
    // order of operations in either evaluation can move it.
    EXPECT_EQ(differing, 203);
}

TEST(PickerField, ThePixelsBuiltWithThePackageAreTheArithmeticsEveryPixel)
{
    int differing = 0;
    for (int y = 0; y < SatRange; ++y)
        for (int x = 0; x < HueRange; ++x) {
            const int32_t color = PickerFieldColor(x, y);
            const QColor pixel = QColor::fromRgb(PickerFieldPixels[y * HueRange + x]);
            differing += pixel.alpha() != 255 || pixel.red() != (color & 0xFF) || pixel.green() != (color >> 8 & 0xFF) ||
                         pixel.blue() != (color >> 16 & 0xFF);
        }
    EXPECT_EQ(differing, 0);
    // The bottom row has no saturation: the grey of brightness 150; the top row is nearly full.
    EXPECT_EQ(PickerFieldColor(0, SatRange - 1), 0xBFBFBF);
    EXPECT_EQ(PickerFieldColor(0, 0), HSBtoRGB(0, FractionOfStep(SatRange - 1, SatRange), FractionOfStep(150, BrightRange)));
}

TEST(PickerCoordinates, MapStepsToTheFieldInsideItsFrame)
{
    // The field lies inside a frame one pixel wide: x is hue + 1 and y is 200 - saturation. Step
    // 200 has no field pixel and falls on the frame, at x 201 or y 0.
    EXPECT_EQ(HueToX(0), 1);
    EXPECT_EQ(HueToX(199), 200);
    EXPECT_EQ(HueToX(200), 201);
    EXPECT_EQ(XToHue(1), 0);
    EXPECT_EQ(SatToY(0), 200);
    EXPECT_EQ(SatToY(199), 1);
    EXPECT_EQ(SatToY(200), 0);
    EXPECT_EQ(YToSat(1), 199);
    EXPECT_EQ(YToSat(200), 0);
}

TEST(ColourValues, AreTakenApartIgnoringTheTopByte)
{
    EXPECT_EQ(ColorOf(64, 128, 255), 0xFF8040);
    EXPECT_EQ(RedOf(0x7FFF8040), 64);
    EXPECT_EQ(GreenOf(0x7FFF8040), 128);
    EXPECT_EQ(BlueOf(0x7FFF8040), 255);
}

TEST(CustomColorText, IsWrittenAsNineCharactersAndReadBack)
{
    EXPECT_EQ(CustomColorText(0), "$00000000");
    EXPECT_EQ(CustomColorText(ColorOf(64, 128, 255)), "$00FF8040");
    EXPECT_EQ(CustomColorText(ColorOf(191, 191, 191)), "$00BFBFBF");
    EXPECT_EQ(CustomColorFromText("$00FF8040"), 0xFF8040);
    EXPECT_EQ(CustomColorFromText("$00ff8040"), 0xFF8040);
    for (int32_t v : {0, 1, 0xBFBFBF, 0xFFFFFF}) EXPECT_EQ(CustomColorFromText(CustomColorText(v)), v);
    // The dollar sign must come first and be followed by digits; an empty text throws too instead
    // of reading as 0.
    for (const char* bad : {"", "$", "00FF8040$", "#00FF8040"}) EXPECT_THROW(CustomColorFromText(bad), EConvertError) << bad;
}

} // namespace
