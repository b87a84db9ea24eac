// The colour model against values computed independently in extended
// precision: every picker field pixel, every HSB step triple's colour and
// every channel triple's steps. Any single result that changes fails.

#include "colour/IWZYRPLANColorModel.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

#include <map>

using namespace IWZYRPLANColorModel;

namespace {

// The lines of a reference file without its comments, split at blanks.
std::vector<QList<QByteArray>> ReferenceRows(const char* name)
{
    QFile file(QStringLiteral(ZYRPLAN_COLOUR_REFERENCE_DIR "/%1").arg(QLatin1String(name)));
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. A file
    // that fails to open yields no rows, and the size checks in the tests then stop them.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    std::vector<QList<QByteArray>> rows;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) rows.push_back(line.simplified().split(' '));
    return rows;
}

// Plane number to its digest in hexadecimal.
std::map<int, QByteArray> Digests(const char* name)
{
    std::map<int, QByteArray> digests;
    // Planes are keyed by number, so a repeated one overwrites the earlier and does not add to the
    // size the tests check.
    for (const QList<QByteArray>& row : ReferenceRows(name)) digests[row.value(0).toInt()] = row.value(1);
    return digests;
}

// The values run up to 255, beyond a signed char, but the cast keeps the low eight bits that the
// digest sees.
void AddBytes(QByteArray& plane, int a, int b, int c)
{
    plane.append(char(a));
    plane.append(char(b));
    plane.append(char(c));
}

QByteArray Sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

TEST(ColourReference, EveryPickerFieldPixel)
{
    const std::vector<QList<QByteArray>> rows = ReferenceRows("picker-field.txt");
    ASSERT_EQ(rows.size(), size_t(HueRange * SatRange));
    const long double bright = FractionOfStep(150, BrightRange);
    for (const QList<QByteArray>& row : rows) {
        const int hue = row.value(0).toInt(), sat = row.value(1).toInt();
        bool ok = false;
        // The first character of the third field is a prefix and is dropped before the hexadecimal
        // digits are read.
        const int32_t expected = int32_t(row.value(2).mid(1).toUInt(&ok, 16));
        ASSERT_TRUE(ok);
        ASSERT_EQ(HSBtoRGB(FractionOfStep(hue, HueRange), FractionOfStep(sat, SatRange), bright), expected)
            << "hue " << hue << ", saturation " << sat;
        // Field rows count downwards while saturation grows upwards: saturation 0 is row 199, and
        // 199 is row 0.
        ASSERT_EQ(PickerFieldColor(hue, SatRange - 1 - sat), expected) << "hue " << hue << ", saturation " << sat;
    }
}

TEST(ColourReference, TheColourOfEveryHSBStepTriple)
{
    const std::map<int, QByteArray> digests = Digests("hsb-by-hue.sha256");
    // Steps run from 0 to the range inclusive, which makes 201 planes of 201 * 201 colours, three
    // bytes each.
    ASSERT_EQ(digests.size(), size_t(HueRange + 1));
    for (const auto& [hue, digest] : digests) {
        QByteArray plane;
        plane.reserve(3 * (SatRange + 1) * (BrightRange + 1));
        // Brightness varies fastest, then saturation. The digests depend on this order, so
        // swapping the loops would break them even when no colour changed.
        for (int sat = 0; sat <= SatRange; ++sat)
            for (int bright = 0; bright <= BrightRange; ++bright) {
                const int32_t c = HSBtoRGB(FractionOfStep(hue, HueRange), FractionOfStep(sat, SatRange),
                                           FractionOfStep(bright, BrightRange));
                AddBytes(plane, RedOf(c), GreenOf(c), BlueOf(c));
            }
        EXPECT_EQ(Sha256Hex(plane), digest) << "hue step " << hue;
    }
}

TEST(ColourReference, TheStepsOfEveryChannelTriple)
{
    const std::map<int, QByteArray> digests = Digests("steps-by-red.sha256");
    ASSERT_EQ(digests.size(), size_t(RedRange));
    for (const auto& [red, digest] : digests) {
        QByteArray plane;
        plane.reserve(3 * GreenRange * BlueRange);
        for (int green = 0; green < GreenRange; ++green)
            for (int blue = 0; blue < BlueRange; ++blue) {
                long double hue, sat, bright;
                RGBToHSB(red, green, blue, hue, sat, bright);
                // A step is at most 200, so it fits a byte. A mismatch names only the red plane,
                // as a digest cannot tell which green and blue differ.
                AddBytes(plane, StepOfFraction(hue, HueRange), StepOfFraction(sat, SatRange),
                         StepOfFraction(bright, BrightRange));
            }
        EXPECT_EQ(Sha256Hex(plane), digest) << "red " << red;
    }
}

} // namespace
