/*
 * Checks the web colour table and the conversions between its names, host colour names, literals
 * and values. The tests walk the whole table, so a changed entry is checked along with its lookups
 * in both directions.
 */
#include "host/iwcolor/IWColor.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

TEST(IWColors, HasDistinctNamesAndPlainColourValues)
{
    QSet<QString> names;
    for (const TIWColorEntry& e : IWColors) {
        // Folded to upper case, so two names that differ only in case would count as one and miss
        // the total.
        names.insert(QString::fromLatin1(e.Name).toUpper());
        EXPECT_EQ(e.Value & 0xFF000000, 0) << e.Name;
    }
    EXPECT_EQ(names.size(), 143);
    EXPECT_EQ(IWColors[0].Value, RGB(0xF0, 0xF8, 0xFF));
}

TEST(IWColors, EveryNameResolvesToItsOwnEntry)
{
    for (const TIWColorEntry& e : IWColors) {
        // No table value can be -1, since the top byte of each is zero, so a lookup that leaves
        // the variable untouched is noticed.
        int32_t value = -1;
        ASSERT_TRUE(IdentToIWColor(QString::fromLatin1(e.Name), value)) << e.Name;
        EXPECT_EQ(value, e.Value) << e.Name;
        EXPECT_EQ(StringToIWColor(QString::fromLatin1(e.Name).toLower()), e.Value) << e.Name;
    }
}

TEST(IWColors, IWColorToStringReadsBackForEveryWebAndHostValue)
{
    // Values besides the table's: plain colours, special host values, and numbers with the sign
    // bit set.
    std::vector<int32_t> values = {0x123456, 0x00010203, clNone, clDefault, int32_t(0x80000000), -1};
    for (const TIWColorEntry& e : IWColors) values.push_back(e.Value);
    GetColorValues([&values](const String& name) {
        int32_t v = 0;
        IdentToColor(name, v);
        values.push_back(v);
    });
    for (int32_t v : values) {
        const String text = IWColorToString(v);
        int32_t back = 0;
        // The text is either a name or a literal, and IdentToIWColor takes names only. Just the
        // value is compared, so colours that share a value may share a name.
        if (!IdentToIWColor(text, back)) back = StrToInt(text);
        EXPECT_EQ(back, v) << text.toStdString();
        EXPECT_EQ(StringToIWColor(text), v) << text.toStdString();
    }
    EXPECT_EQ(IWColorToString(0x123456), "$00123456");
}

TEST(IWColors, HostColourNamesAreAcceptedAfterTheWebNames)
{
    int32_t value = 0;
    ASSERT_TRUE(IdentToIWColor("clBtnFace", value));
    EXPECT_EQ(value, clBtnFace);
    ASSERT_TRUE(IdentToIWColor("clWebRed", value));
    EXPECT_EQ(value, clRed);
    EXPECT_FALSE(IdentToIWColor("$000000FF", value));
    EXPECT_FALSE(IdentToIWColor("", value));
    EXPECT_THROW(StringToIWColor("not a colour"), EConvertError);
}

TEST(IWColors, GetIWColorValuesListsTheTableInOrder)
{
    QStringList names;
    GetIWColorValues([&names](const String& s) { names << s; });
    ASSERT_EQ(names.size(), 143);
    for (int i = 0; i < 143; ++i) EXPECT_EQ(names[i], QString::fromLatin1(IWColors[size_t(i)].Name));
}

} // namespace
