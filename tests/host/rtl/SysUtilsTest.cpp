/*
 * Checks the number, text and rounding routines at the edges of their ranges. Integer parsing runs
 * over tables of accepted and rejected texts, and hexadecimal writing is tied to it by reading
 * each written text back. The rounding cases use long double values that a double could not hold,
 * so they also catch a loss of precision on the way.
 */
#include "host/rtl/Math.h"
#include "host/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct IntCase {
    const char* Text;
    int32_t Value;
};

class StrToIntAccepts : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntAccepts, ReadsTheValue) { EXPECT_EQ(StrToInt(QString::fromUtf8(GetParam().Text)), GetParam().Value); }

// Hexadecimal literals may fill all 32 bits and are read as a bit pattern: $FFFFFFFF gives -1.
// Decimal texts must lie within the signed range.
INSTANTIATE_TEST_SUITE_P(Forms, StrToIntAccepts,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"255", 255}, IntCase{"+17", 17},
                                           IntCase{"-1", -1}, IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", INT32_MIN}, IntCase{"$FF", 255},
                                           IntCase{"$ff", 255}, IntCase{"$00FF8040", 0x00FF8040},
                                           IntCase{"$7FFFFFFF", INT32_MAX}, IntCase{"$8000000F", int32_t(0x8000000F)},
                                           IntCase{"$FFFFFFFF", -1}, IntCase{"-$10", -16}, IntCase{"  42", 42},
                                           IntCase{"007", 7}));

class StrToIntRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejects, RaisesConvertErrorNamingTheText)
{
    const String text = QString::fromUtf8(GetParam());
    try {
        StrToInt(text);
        FAIL() << "accepted " << GetParam();
    } catch (const EConvertError& e) {
        // The message must quote the text unchanged, including blanks.
        EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// Leading blanks are accepted but trailing ones are not. The long numbers lie just past a limit,
// such as 2147483648, or far beyond it; $100000000 needs a 33rd bit.
INSTANTIATE_TEST_SUITE_P(Forms, StrToIntRejects,
                         ::testing::Values("", " ", "-", "+", "$", "12a", "a12", "42 ", "0x1F", "$G1", "1.5",
                                           "2147483648", "-2147483649", "99999999999999999999", "$100000000",
                                           "$1FFFFFFFF", "--1", "clRed"));

TEST(IntToHex, WritesUpperCaseZeroFilledDigitsOfTheBitPattern)
{
    EXPECT_EQ(IntToHex(0, 8), "00000000");
    EXPECT_EQ(IntToHex(0x00FF8040, 8), "00FF8040");
    EXPECT_EQ(IntToHex(0xabcdef, 8), "00ABCDEF");
    EXPECT_EQ(IntToHex(-1, 8), "FFFFFFFF");
    EXPECT_EQ(IntToHex(255, 2), "FF");
    // The digit count is a minimum: a longer number is not cut.
    EXPECT_EQ(IntToHex(0x12345, 2), "12345");
}

TEST(IntToHex, EveryWrittenTextReadsBack)
{
    // Negative values pass through their bit pattern: -1 is written as FFFFFFFF and read back as
    // -1.
    for (int32_t v : {0, 1, 0xBFBFBF, 0xFFFFFF, 0x7FFFFFFF, int32_t(0x8000000F), int32_t(0x80000000), -1})
        EXPECT_EQ(StrToInt("$" + IntToHex(v, 8)), v) << v;
}

TEST(IntToStr, PlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(150), "150");
    EXPECT_EQ(IntToStr(-7), "-7");
}

TEST(CompareText, IgnoresCaseOfAsciiLettersOnly)
{
    EXPECT_EQ(CompareText("Items", "ITEMS"), 0);
    EXPECT_EQ(CompareText("items", "ITEMS"), 0);
    EXPECT_NE(CompareText("Item", "ITEMS"), 0);
    EXPECT_NE(CompareText(" Items", "ITEMS"), 0);
    // The last letter decides here; a comparison that minded case would already differ at the
    // first.
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    // Letters outside A to Z keep their case.
    EXPECT_NE(CompareText(QStringLiteral("\u00E9"), QStringLiteral("\u00C9")), 0);
}

TEST(Rounding, RoundGoesToTheEvenNeighbourOnHalves)
{
    EXPECT_EQ(Round(12.5L), 12);
    EXPECT_EQ(Round(13.5L), 14);
    EXPECT_EQ(Round(199.5L), 200);
    EXPECT_EQ(Round(-0.5L), 0);
    EXPECT_EQ(Round(-1.5L), -2);
    // Just below a half. Adding 0.5 and cutting off would give 1, as the sum itself rounds up.
    EXPECT_EQ(Round(0.5L - std::ldexp(1.0L, -65)), 0);
    // Just above a half, so the even neighbour 2 no longer wins. As a double this would be exactly
    // 2.5.
    EXPECT_EQ(Round(2.5L + std::ldexp(1.0L, -62)), 3);
    // At this size a 64-bit mantissa still holds halves: the first value ties down to the even
    // 2^62, the next ties up to 2^62 + 2.
    EXPECT_EQ(Round(std::ldexp(1.0L, 62) + 0.5L), int64_t(1) << 62);
    EXPECT_EQ(Round(std::ldexp(1.0L, 62) + 1.5L), (int64_t(1) << 62) + 2);
}

TEST(Rounding, TruncAndFloor)
{
    EXPECT_EQ(Trunc(2.99L), 2);
    EXPECT_EQ(Trunc(-2.99L), -2);
    EXPECT_EQ(Floor(2.5L), 2);
    EXPECT_EQ(Floor(-2.5L), -3);
    EXPECT_EQ(Floor(-3.0L), -3);
    // However small, a negative fraction goes down to -1.
    EXPECT_EQ(Floor(-std::ldexp(1.0L, -70)), -1);
    // Narrowed to double this would become 1 and give the wrong floor.
    EXPECT_EQ(Floor(1.0L - std::ldexp(1.0L, -64)), 0);
}

} // namespace
