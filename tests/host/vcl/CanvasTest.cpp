/*
 * Draws on small QImages through TCanvas and reads the pixels back, so that the drawing rules are
 * checked as exact places and colours. The parameterised cases run on a plain 12x12 image against
 * a listed set of pixels, then on images with a device pixel ratio, where the plain picture is the
 * reference. Single tests follow for colours, inversion, clipping and text sharpness. The last one
 * leaves the canvas aside and checks which family TFont asks Qt for.
 */
#include "host/vcl/Canvas.h"
#include "tests/support/Sharpness.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace {

constexpr TColor Paper = clWhite;

// Image must stay declared before Canvas: members are built in declaration order, and the canvas
// is constructed on the image.
struct Surface {
    explicit Surface(int w = 12, int h = 12) : Image(w, h, QImage::Format_RGB32), Canvas(Image)
    {
        Image.fill(QColor(Qt::white));
    }
    // The pixels that differ from the paper colour.
    std::set<std::pair<int, int>> Marked() const
    {
        std::set<std::pair<int, int>> marked;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Canvas.Pixels(x, y) != Paper) marked.insert({x, y});
        return marked;
    }
    QImage Image;
    TCanvas Canvas;
};

struct PrimitiveCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    std::set<std::pair<int, int>> Expected;
};

class CanvasPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(CanvasPrimitive, MarksExactlyItsPixels)
{
    Surface s;
    s.Canvas.Pen.Color = clRed;
    s.Canvas.Brush.Color = clBlue;
    GetParam().Draw(s.Canvas);
    EXPECT_EQ(s.Marked(), GetParam().Expected);
}

// At a device pixel ratio above 1 each logical pixel is its block of device
// pixels: the picture is the 1x one with every pixel made a block.
TEST_P(CanvasPrimitive, MarksTheBlocksOfItsPixelsAtAScaledPicture)
{
    for (const qreal scale : {1.5, 2.0}) {
        SCOPED_TRACE(scale);
        Surface plain;
        QImage scaled(int(std::lround(12 * scale)), int(std::lround(12 * scale)), QImage::Format_RGB32);
        scaled.setDevicePixelRatio(scale);
        scaled.fill(QColor(Qt::white));
        TCanvas canvas(scaled);
        for (TCanvas* c : {&plain.Canvas, &canvas}) {
            c->Pen.Color = clRed;
            c->Brush.Color = clBlue;
            GetParam().Draw(*c);
        }
        // Finds the logical pixel whose block holds a device pixel, by taking the first whose
        // rounded right edge lies past it. At 1.5 the edges round to 2, 3, 5 and 6, so device
        // pixels 0 and 1 belong to logical 0, 2 to 1, 3 and 4 to 2, and 5 to 3: the blocks are two
        // and one wide in turn.
        const auto logical = [scale](int device) {
            int x = 0;
            while (std::lround((x + 1) * scale) <= device) ++x;
            return x;
        };
        int differing = 0;
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                differing += scaled.pixel(x, y) != plain.Image.pixel(logical(x), logical(y));
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(canvas.Pixels(7, 8), plain.Canvas.Pixels(7, 8));
    }
}

// The last argument turns Name into the test's suffix, so names must be unique and made of
// letters, digits or underscores. In ClippedAtTheImage the rectangle {10, -3, 20, 1} keeps just
// row 0 of columns 10 and 11.
INSTANTIATE_TEST_SUITE_P(
    Rules, CanvasPrimitive,
    ::testing::Values(
        PrimitiveCase{"HorizontalLineStopsBeforeItsEnd",
                      [](TCanvas& c) { c.MoveTo(2, 2); c.LineTo(6, 2); },
                      {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        PrimitiveCase{"VerticalLineUpwards",
                      [](TCanvas& c) { c.MoveTo(3, 5); c.LineTo(3, 2); },
                      {{3, 5}, {3, 4}, {3, 3}}},
        PrimitiveCase{"DiagonalLine",
                      [](TCanvas& c) { c.MoveTo(0, 0); c.LineTo(4, 4); },
                      {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        PrimitiveCase{"AntiDiagonalLine",
                      [](TCanvas& c) { c.MoveTo(4, 0); c.LineTo(0, 4); },
                      {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        PrimitiveCase{"LineToTheSamePointDrawsNothing",
                      [](TCanvas& c) { c.MoveTo(4, 4); c.LineTo(4, 4); },
                      {}},
        PrimitiveCase{"FillRectExcludesRightAndBottom",
                      [](TCanvas& c) { c.FillRect({1, 1, 4, 3}); },
                      {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        PrimitiveCase{"EmptyFillRect",
                      [](TCanvas& c) { c.FillRect({4, 4, 4, 8}); },
                      {}},
        PrimitiveCase{"ClippedAtTheImage",
                      [](TCanvas& c) { c.MoveTo(-5, 11); c.LineTo(2, 11); c.FillRect({10, -3, 20, 1}); },
                      {{0, 11}, {1, 11}, {10, 0}, {11, 0}}},
        PrimitiveCase{"PixelWrite",
                      [](TCanvas& c) { c.SetPixels(7, 8, clGreen); c.SetPixels(12, 0, clGreen); c.SetPixels(-1, 0, clGreen); },
                      {{7, 8}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Canvas, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    Surface s;
    s.Canvas.Pen.Color = clRed;
    s.Canvas.Brush.Color = clBlue;
    // Right and bottom are exclusive, so the outline runs on columns 1 and 4 and rows 1 and 3.
    // That leaves (2, 2) and (3, 2) for the brush.
    s.Canvas.Rectangle(1, 1, 5, 4);
    for (int x = 1; x <= 4; ++x) {
        EXPECT_EQ(s.Canvas.Pixels(x, 1), clRed);
        EXPECT_EQ(s.Canvas.Pixels(x, 3), clRed);
        EXPECT_EQ(s.Canvas.Pixels(x, 4), Paper);
    }
    EXPECT_EQ(s.Canvas.Pixels(1, 2), clRed);
    EXPECT_EQ(s.Canvas.Pixels(4, 2), clRed);
    EXPECT_EQ(s.Canvas.Pixels(2, 2), clBlue);
    EXPECT_EQ(s.Canvas.Pixels(3, 2), clBlue);
    EXPECT_EQ(s.Canvas.Pixels(5, 2), Paper);
}

TEST(Canvas, NotModeInvertsWhateverThePenColourAndTwiceRestores)
{
    Surface s;
    s.Canvas.Brush.Color = RGB(10, 200, 30);
    s.Canvas.FillRect({0, 0, 12, 12});
    const QImage before = s.Image.copy();
    s.Canvas.Pen.Mode = TPenMode::pmNot;
    s.Canvas.Pen.Color = clYellow;
    for (int pass = 0; pass < 2; ++pass) {
        s.Canvas.MoveTo(5, 0);
        s.Canvas.LineTo(5, 10);
        s.Canvas.MoveTo(0, 5);
        s.Canvas.LineTo(10, 5);
        if (pass == 0) {
            // Each channel becomes 255 minus itself: 10, 200, 30 turn into 245, 55, 225, with no
            // trace of the yellow pen.
            EXPECT_EQ(s.Canvas.Pixels(5, 2), RGB(245, 55, 225));
            // The crossing point lies on both strokes: inverted twice.
            EXPECT_EQ(s.Canvas.Pixels(5, 5), RGB(10, 200, 30));
        }
    }
    EXPECT_EQ(s.Image, before);
}

TEST(Canvas, SystemColoursResolveThroughThePalette)
{
    Surface s;
    s.Canvas.Brush.Color = clBtnFace;
    s.Canvas.FillRect({0, 0, 1, 1});
    EXPECT_EQ(s.Canvas.Pixels(0, 0), ColorToRGB(clBtnFace));
    // Reading outside the image gives -1 instead of a colour; row 12 is the first past the bottom.
    EXPECT_EQ(s.Canvas.Pixels(-1, 0), -1);
    EXPECT_EQ(s.Canvas.Pixels(0, 12), -1);
}

TEST(Canvas, TextRectDrawsTextInsideItsRectangleOnly)
{
    Surface s(80, 20);
    s.Canvas.Brush.Color = clYellow;
    s.Canvas.Font.Color = clBlack;
    // The rectangle covers columns 10 to 39 and rows 2 to 17, so whatever part of the twelve
    // letters runs past column 39 has to be cut off there.
    s.Canvas.TextRect({10, 2, 40, 18}, 11, 3, "MMMMMMMMMMMM");
    bool inkInside = false;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool inside = x >= 10 && x < 40 && y >= 2 && y < 18;
            const TColor px = s.Canvas.Pixels(x, y);
            if (!inside) {
                EXPECT_EQ(px, Paper) << x << "," << y;
            }
            if (inside && px != clYellow) inkInside = true;
        }
    }
    EXPECT_TRUE(inkInside);
    EXPECT_GT(s.Canvas.TextWidth("MM"), s.Canvas.TextWidth("M"));
}

} // namespace

namespace {

TEST(Canvas, DrawCopiesAPictureClippedToTheTarget)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    // Each pixel's colour encodes its own position, so a shifted copy or one with its axes swapped
    // shows: (3, 2) holds RGB(30, 20, 200).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) picture.setPixel(x, y, qRgb(10 * x, 10 * y, 200));
    // The first position fits whole, the second is cut at the left and top, the third at the right
    // and bottom. At (-2, -1) the surface's (0, 0) shows picture pixel (2, 1); at (10, 10) only
    // the picture's top left 2x2 pixels fit.
    for (const QPoint at : {QPoint(2, 3), QPoint(-2, -1), QPoint(10, 10)}) {
        Surface s;
        s.Canvas.Draw(at.x(), at.y(), picture);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const int px = x - at.x(), py = y - at.y();
                const bool inside = px >= 0 && py >= 0 && px < 4 && py < 3;
                const TColor expected = inside ? RGB(10 * px, 10 * py, 200) : Paper;
                ASSERT_EQ(s.Canvas.Pixels(x, y), expected) << at.x() << "," << at.y() << ": " << x << "," << y;
            }
        }
    }
}

// Text on a picture made at twice the device pixel ratio is drawn at the
// device's resolution, not as the 1x text with its pixels doubled.
TEST(Canvas, TextOnAScaledPictureIsSharperThanDoubledText)
{
    QImage plain(60, 16, QImage::Format_RGB32), sharp(120, 32, QImage::Format_RGB32);
    // With ratio 2 the 120x32 image measures 60x16 logical pixels, so the same TextOut call places
    // the text alike on both.
    sharp.setDevicePixelRatio(2);
    for (QImage* image : {&plain, &sharp}) {
        image->fill(QColor(Qt::white));
        TCanvas canvas(*image);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextOut(2, 1, "Hue: 99");
    }
    const QImage doubled = Doubled(plain);
    QImage unscaled = sharp;
    unscaled.setDevicePixelRatio(1);
    EXPECT_NE(unscaled, doubled);
    EXPECT_GT(LonePixels(unscaled), 20);
}

} // namespace

namespace {

QFont FormFont(const char* name)
{
    TFont font;
    font.Name = QString::fromLatin1(name);
    return font.ToQFont();
}

} // namespace

// The faces of Windows dialogs go to the system's dialog font when the
// system lacks them, and look as fontconfig's own pick for them looked;
// every other family is asked for as named.
TEST(FontFaces, MissingDialogFacesAreDrawnInTheSystemsDialogFont)
{
    const QString dialogFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"MS Sans Serif", "ms sans serif", "MS Shell Dlg", "MS Shell Dlg 2"}) {
        if (installed.contains(QString::fromLatin1(face), Qt::CaseInsensitive)) continue;
        EXPECT_EQ(FormFont(face).family(), dialogFont) << face;
        // QFont::family() returns the name asked for, QFontInfo the family Qt matched to it, so
        // this line compares the font really used with Qt's own pick for the bare name.
        EXPECT_EQ(QFontInfo(FormFont(face)).family(), QFontInfo(QFont(QString::fromLatin1(face))).family()) << face;
    }
    // Dialog faces are matched by their whole name: a shorter or longer relative, such as MS Sans
    // or MS Sans Serif Bold, passes through unchanged.
    for (const char* family : {"DejaVu Serif", "MS Sans", "No Such Family", "MS Sans Serif Bold"})
        EXPECT_EQ(FormFont(family).family(), QString::fromLatin1(family));
}
