/*
 * Checks the property editor for colours in its two roles: painting a value with a swatch in a
 * row, and turning values into text and back. The painting tests draw into a small image whose
 * paper, row background and pen have known colours, then compare it pixel by pixel. The text tests
 * write through the editor into test components and count how often the designer is told of a
 * change.
 */
#include "colour/IWZYRPLANDsnColor.h"

#include "host/iwcolor/IWColor.h"
#include "tests/support/TestComponents.h"

#include <gtest/gtest.h>

using IWZYRPLANDsnColor::TIWZYRPLANColorEditor;

namespace {

// Paper, row background and pen differ from each other and from the swatch colours tested, so a
// stray pixel or a brush or pen that was not restored can be told apart.
constexpr TColor Paper = RGB(1, 2, 3);
constexpr TColor RowBackground = RGB(250, 240, 230);
constexpr TColor PenBefore = RGB(9, 8, 7);

struct ColorEditorFixture : ::testing::Test {
    // An editor serves a whole selection: it is made for the number of components and then gets
    // one entry for each, all for the same Color property.
    std::unique_ptr<TIWZYRPLANColorEditor> Editor(std::vector<TTestColorComponent*> selected)
    {
        auto editor = std::make_unique<TIWZYRPLANColorEditor>(&Designer, int(selected.size()));
        const TPropInfo* color = TTestColorComponent::StaticClass()->FindProperty("Color");
        for (size_t i = 0; i < selected.size(); ++i) editor->SetPropEntry(int(i), selected[i], color);
        return editor;
    }
    TTestColorComponent A{nullptr}, B{nullptr};
    CountingDesigner Designer;
};

// A 16-pixel row whose left edge is at 100, as the Object Inspector prepares it.
struct Row {
    Row() : Image(300, 16, QImage::Format_RGB32), Canvas(Image)
    {
        Image.fill(QColor(1, 2, 3));
        Canvas.Brush.Color = RowBackground;
        Canvas.Pen.Color = PenBefore;
        Canvas.Font.Color = clBlack;
    }
    // The row starts at 100, not 0, so that drawing too far to the left lands on paper and is
    // noticed.
    static constexpr TRect Rect{100, 0, 300, 16};
    // The canvas is built from the image, so the image must stay declared first.
    QImage Image;
    TCanvas Canvas;
};

// Checks the background square, the swatch's border and its fill pixel by pixel.
void ExpectSwatch(const TCanvas& c, TColor border, TColor fill)
{
    // The square is 16 by 16 from x = 100: a ring of row background, a border ring at 101 and 114,
    // and a fill of 12 by 12 inside it.
    for (int y = 0; y < 16; ++y) {
        for (int x = 100; x < 116; ++x) {
            const bool outerRing = x == 100 || x == 115 || y == 0 || y == 15;
            const bool borderRing = !outerRing && (x == 101 || x == 114 || y == 1 || y == 14);
            const TColor expected = outerRing ? RowBackground : borderRing ? border : fill;
            ASSERT_EQ(c.Pixels(x, y), expected) << "at " << x << "," << y;
        }
    }
    for (int y = 0; y < 16; ++y) ASSERT_EQ(c.Pixels(99, y), Paper);
}

// Any pixel from x = 116 on that is not background counts as text; which text it is stays
// unchecked.
bool HasInkRightOfTheSwatch(const TCanvas& c)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 116; x < 300; ++x)
            if (c.Pixels(x, y) != RowBackground) return true;
    return false;
}

struct BorderCase {
    const char* Value;
    bool Selected;
    TColor Border;
    TColor Fill;
};

class SwatchBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(SwatchBorder, FollowsTheLightnessRule)
{
    const BorderCase& c = GetParam();
    TTestColorComponent component(nullptr);
    CountingDesigner designer;
    // No property entry is set, because ListDrawValue has to work from the text it is given.
    TIWZYRPLANColorEditor editor(&designer, 1);
    Row row;
    editor.ListDrawValue(c.Value, &row.Canvas, Row::Rect, c.Selected);
    ExpectSwatch(row.Canvas, c.Border, c.Fill);
    EXPECT_TRUE(HasInkRightOfTheSwatch(row.Canvas));
    EXPECT_EQ(row.Canvas.Brush.Color, RowBackground);
    EXPECT_EQ(row.Canvas.Pen.Color, PenBefore);
}

// One channel above 192 is enough for a black border, selected or not: $00C0C0C1 has red 193 and
// gets one, $00C0C0C0 does not. Darker colours get a white border when selected and otherwise one
// in their own colour, which cannot be seen.
INSTANTIATE_TEST_SUITE_P(
    Colours, SwatchBorder,
    ::testing::Values(BorderCase{"clWebRed", false, clBlack, clRed}, BorderCase{"clWebRed", true, clBlack, clRed},
                      BorderCase{"$00C0C0C1", false, clBlack, RGB(193, 192, 192)},
                      BorderCase{"$00C0C1C0", true, clBlack, RGB(192, 193, 192)},
                      BorderCase{"$00C1C0C0", false, clBlack, RGB(192, 192, 193)},
                      BorderCase{"$00C0C0C0", true, clWhite, RGB(192, 192, 192)},
                      BorderCase{"$00C0C0C0", false, RGB(192, 192, 192), RGB(192, 192, 192)},
                      BorderCase{"clWebNavy", true, clWhite, RGB(0, 0, 128)},
                      BorderCase{"clWebNavy", false, RGB(0, 0, 128), RGB(0, 0, 128)},
                      // The byte above blue is not examined.
                      BorderCase{"$01000080", false, RGB(128, 0, 0), RGB(128, 0, 0)},
                      // A system colour is judged by its RGB value.
                      BorderCase{"clBtnFace", false, clBlack, RGB(212, 208, 200)},
                      BorderCase{"clNavy", false, RGB(0, 0, 128), RGB(0, 0, 128)}));

TEST_F(ColorEditorFixture, ValueCellAlwaysUsesTheSelectedBranch)
{
    A.Color = RGB(0, 0, 128);
    Row row;
    // Passes false for selected and still expects white: by the list's rule an unselected navy
    // would have a navy border.
    Editor({&A})->PropDrawValue(&row.Canvas, Row::Rect, false);
    ExpectSwatch(row.Canvas, clWhite, RGB(0, 0, 128));
    EXPECT_TRUE(HasInkRightOfTheSwatch(row.Canvas));
}

TEST_F(ColorEditorFixture, EmptyVisualValueDrawsNoSwatch)
{
    A.Color = clRed;
    B.Color = clBlue;
    Row row;
    // Two components with different colours have no common value to show, so the row is filled
    // with background and holds neither swatch nor text.
    Editor({&A, &B})->PropDrawValue(&row.Canvas, Row::Rect, true);
    for (int y = 0; y < 16; ++y)
        for (int x = 100; x < 300; ++x) ASSERT_EQ(row.Canvas.Pixels(x, y), RowBackground) << x << "," << y;
}

TEST_F(ColorEditorFixture, ValueListHasTheHostNamesFirstThenTheWebNames)
{
    QStringList expected;
    GetColorValues([&expected](const String& s) { expected << s; });
    const qsizetype hostCount = expected.size();
    GetIWColorValues([&expected](const String& s) { expected << s; });
    QStringList offered;
    Editor({&A})->GetValues([&offered](const String& s) { offered << s; });
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(offered.at(hostCount), "clWebAliceBlue");
}

struct SetCase {
    const char* Text;
    TIWColor Expected;
};

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class ColorEditorSetValue : public ColorEditorFixture, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ColorEditorSetValue, WritesTheColour)
{
    // The starting colour is none of the expected ones, so a SetValue that does nothing fails.
    A.Color = 0x00ABCDEF;
    auto editor = Editor({&A, &B});
    editor->SetValue(GetParam().Text);
    EXPECT_EQ(A.Color, GetParam().Expected);
    EXPECT_EQ(B.Color, GetParam().Expected);
    // One edit of two components is reported to the designer once, not once for each.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

// Web names match in any case, and a system colour is stored as its constant, not as RGB:
// $8000000F is clBtnFace itself.
INSTANTIATE_TEST_SUITE_P(Paths, ColorEditorSetValue,
                         ::testing::Values(SetCase{"clWebRed", RGB(255, 0, 0)},
                                           SetCase{"clwebdarkorange", RGB(0xFF, 0x8C, 0x00)},
                                           SetCase{"clBtnFace", clBtnFace}, SetCase{"clMoneyGreen", RGB(192, 220, 192)},
                                           SetCase{"255", 255}, SetCase{"-1", -1},
                                           SetCase{"$00FF8040", 0x00FF8040}, SetCase{"$8000000F", clBtnFace}));

TEST_F(ColorEditorFixture, GarbageRaisesTheHostErrorAndKeepsTheValue)
{
    A.Color = 0x00ABCDEF;
    auto editor = Editor({&A});
    // The texts include a hexadecimal sign without digits, two numbers in one text and the bare
    // prefix of the web names.
    for (const char* text : {"reddish", "", "$", "12 34", "clWeb"}) {
        EXPECT_THROW(editor->SetValue(text), EConvertError) << text;
        EXPECT_EQ(A.Color, 0x00ABCDEF);
    }
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(ColorEditorFixture, GetValueThenSetValueRoundTripsEveryNamedValue)
{
    std::vector<TIWColor> values = {0x00123456, 0x00FFFFFE};
    for (const TIWColorEntry& e : IWColors) values.push_back(e.Value);
    GetColorValues([&values](const String& name) {
        int32_t v = 0;
        IdentToColor(name, v);
        values.push_back(v);
    });
    auto editor = Editor({&A});
    for (TIWColor v : values) {
        A.Color = v;
        const String text = editor->GetValue();
        // Every bit is flipped before the text is written back, so the value can only return
        // through SetValue. Values are compared, not names, so two names for one colour do no
        // harm.
        A.Color = ~v;
        editor->SetValue(text);
        EXPECT_EQ(A.Color, v) << text.toStdString();
    }
}

TEST_F(ColorEditorFixture, GetValueShowsTheWebName)
{
    A.Color = RGB(0xFF, 0x8C, 0x00);
    EXPECT_EQ(Editor({&A})->GetValue(), "clWebDarkOrange");
    // A colour without a name is written as eight hexadecimal digits, leading zeros included.
    A.Color = 0x00123456;
    EXPECT_EQ(Editor({&A})->GetValue(), "$00123456");
}

} // namespace
