/*
 * Draws lines, rectangles, text and pictures into a borrowed QImage, and describes and copies the
 * font that text is drawn with. Calls work in logical pixels: each clips to the image, turns
 * colours into the image's 32-bit order and, on a scaled image, widens a pixel to its block of
 * device pixels. Lines and fills write straight to image memory, while text and pictures on a
 * scaled image go through a QPainter. Drawing calls report the area touched through Changed, which
 * a listener can use to repaint. The pen position carries over from one LineTo to the next.
 */
#include "host/vcl/Canvas.h"

#include "host/vcl/FontFaces.h"
#include "host/vcl/Published.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Undoes ToRgb32 by swapping red and blue and dropping the alpha byte: 0xFFFF8000 gives
// 0x000080FF.
TColor FromRgb32(uint32_t px) { return TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16)); }

} // namespace

namespace {

void PublishFont(TMetaClass& meta)
{
    meta.Publish(PublishedOrd("Charset", TypeInfoTFontCharset(), &TFont::Charset));
    meta.Publish(PublishedOrd("Color", TypeInfoTColor(), &TFont::Color));
    meta.Publish(PublishedOrd("Height", TypeInfoInteger(), &TFont::Height));
    meta.Publish(PublishedStr("Name", &TFont::Name));
    meta.Publish(PublishedOrd("Style", TypeInfoTFontStyles(), &TFont::Style));
}

bool CharsetToIdent(int32_t value, String& ident)
{
    if (value == 0) ident = QStringLiteral("ANSI_CHARSET");
    else if (value == 1) ident = QStringLiteral("DEFAULT_CHARSET");
    else return false;
    return true;
}

bool IdentToCharset(const String& ident, int32_t& value)
{
    // Searches by running CharsetToIdent on each known value, so the names stand in one place; a
    // new charset must be added to this list as well.
    for (int32_t v : {0, 1}) {
        String name;
        CharsetToIdent(v, name);
        if (SameText(name, ident)) {
            value = v;
            return true;
        }
    }
    return false;
}

} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TFont, TPersistent, &PublishFont)

PTypeInfo TypeInfoTFontCharset()
{
    // A local static, so the returned pointer is the same on each call and stays valid.
    static const TTypeInfo info{QStringLiteral("TFontCharset"), TTypeKind::tkInteger, nullptr, {}, &IdentToCharset,
                                &CharsetToIdent};
    return &info;
}

PTypeInfo TypeInfoTFontStyles()
{
    // The order of the names is the order of the bits that ToQFont tests: fsBold is 1, fsItalic 2,
    // fsUnderline 4, fsStrikeOut 8. A Style of 5 is bold and underlined.
    static const TTypeInfo info{QStringLiteral("TFontStyles"), TTypeKind::tkSet, nullptr,
                                {QStringLiteral("fsBold"), QStringLiteral("fsItalic"), QStringLiteral("fsUnderline"),
                                 QStringLiteral("fsStrikeOut")}};
    return &info;
}

void TFont::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TFont*>(source);
    // A null source and one that is not a font both end here, before any field has changed.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    Name = other->Name;
    Height = other->Height;
    Color = other->Color;
    Charset = other->Charset;
    Style = other->Style;
}

QFont TFont::ToQFont() const
{
    QFont f(DrawnFamily(Name));
    // The platform draws text unkerned: no shaping is needed for it.
    f.setStyleStrategy(QFont::PreferNoShaping);
    // The sign is dropped, so -11 and 11 both give 11 pixels. Zero becomes 1, as Qt accepts only
    // sizes above zero.
    f.setPixelSize(std::max(1, std::abs(Height)));
    f.setBold(Style & 1);
    f.setItalic(Style & 2);
    f.setUnderline(Style & 4);
    f.setStrikeOut(Style & 8);
    return f;
}

TCanvas::TCanvas(QImage& target) : FTarget(target)
{
    Q_ASSERT(FTarget.isNull() || FTarget.format() == QImage::Format_RGB32);
}

// The pen's plotter for one drawing call: what every pixel needs is worked
// out once, as a cross of the picker field plots some eighty of them a move.
auto TCanvas::PenPlotter()
{
    const bool invert = Pen.Mode == TPenMode::pmNot;
    const uint32_t color = ToRgb32(Pen.Color);
    // The mask leaves the alpha byte alone: 0xFFFF8000 inverts to 0xFF007FFF, and inverting again
    // restores it.
    const auto plot = [invert, color](uint32_t& px) { px = invert ? (px ^ 0x00FFFFFFu) : color; };
    const int width = LogicalWidth(), height = LogicalHeight();
    const bool scaled = Scaled();
    // bits() detaches a shared image once, here. The pointer is good only until the image is next
    // copied or replaced, so callers finish plotting before they call Changed, whose handler may
    // do either.
    uchar* const bits = FTarget.bits();
    const qsizetype stride = FTarget.bytesPerLine();
    return [this, plot, width, height, scaled, bits, stride](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        if (scaled)
            ForDevicePixels(x, y, plot);
        else
            plot(reinterpret_cast<uint32_t*>(bits + y * stride)[x]);
    };
}

void TCanvas::LineTo(int x, int y)
{
    // Bresenham from the pen position; the end point itself is not drawn.
    int x0 = FPenPos.X, y0 = FPenPos.Y;
    // dy is kept negative so that one error term serves both axes. From (0, 0) to (3, 1), dx is 3,
    // dy is -1 and err starts at 2; the loop plots (0, 0), (1, 0) and (2, 1), then stops at the
    // end point.
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    const auto plot = PenPlotter();
    while (x0 != x || y0 != y) {
        plot(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    // Reported before the pen moves, since the box needs the old position. It takes in the end
    // point too, though that was not drawn.
    Changed(QRect(QPoint(std::min(FPenPos.X, x), std::min(FPenPos.Y, y)), QPoint(std::max(FPenPos.X, x), std::max(FPenPos.Y, y))));
    FPenPos = {x, y};
}

void TCanvas::FillClipped(const TRect& r, TColor color)
{
    // Clamping comes before any address is worked out, so a fill from -5 to 3 covers 0 to 3. An
    // empty or inverted rectangle returns without reporting a change.
    const int left = std::max(r.Left, 0), right = std::min(r.Right, LogicalWidth());
    const int top = std::max(r.Top, 0), bottom = std::min(r.Bottom, LogicalHeight());
    if (left >= right || top >= bottom) return;
    const uint32_t px = ToRgb32(color);
    // The right edge is where the next logical pixel starts, so neighbouring fills meet without
    // gap or overlap. At a ratio of 1.5, pixel 0 covers device pixels 0 and 1, and pixel 1 covers
    // only 2.
    const int deviceLeft = Device(left), deviceRight = Device(right), deviceBottom = Device(bottom);
    // The image's pixels taken once: each row's own look-up asks whether they must be copied.
    uchar* const bits = FTarget.bits();
    const qsizetype stride = FTarget.bytesPerLine();
    for (int y = Device(top); y < deviceBottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
        std::fill(row + deviceLeft, row + deviceRight, px);
    }
    Changed(QRect(left, top, right - left, bottom - top));
}

void TCanvas::Draw(int x, int y, const QImage& picture)
{
    if (Scaled()) {
        // Each of the picture's pixels becomes a block, as any logical pixel does.
        QPainter painter(&FTarget);
        painter.drawImage(QRect(QPoint(x, y), picture.deviceIndependentSize().toSize()), picture);
        Changed(QRect(QPoint(x, y), picture.deviceIndependentSize().toSize()));
        return;
    }
    // Rows are copied raw, so both sides must be RGB32. Holding the picture by value also keeps
    // its old pixels if it is the target itself: bits() below then detaches the target.
    const QImage source = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const int left = std::max(x, 0), right = std::min(x + int(source.width()), int(FTarget.width()));
    const int top = std::max(y, 0), bottom = std::min(y + int(source.height()), int(FTarget.height()));
    uchar* const bits = FTarget.bits();
    const qsizetype stride = FTarget.bytesPerLine();
    for (int row = top; row < bottom; ++row) {
        // Skips the columns cut off at the left: with x at -3, copying starts at the picture's
        // column 3.
        const auto* from = reinterpret_cast<const uint32_t*>(source.constScanLine(row - y)) + (left - x);
        // A picture wholly to one side has right below left, which counts as zero pixels.
        std::copy(from, from + std::max(0, right - left), reinterpret_cast<uint32_t*>(bits + row * stride) + left);
    }
    Changed(QRect(x, y, source.width(), source.height()));
}

void TCanvas::FillRect(const TRect& r)
{
    if (Brush.Style == TBrushStyle::bsSolid) FillClipped(r, Brush.Color);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1) return;
    // Only the inside is filled, so a pmNot pen inverts what lay under the frame and not the brush
    // colour.
    if (Brush.Style == TBrushStyle::bsSolid) FillClipped({x1 + 1, y1 + 1, x2 - 1, y2 - 1}, Brush.Color);
    // Taken after the fill, because FillClipped has already run the change handler and the image
    // may have to detach again.
    const auto plot = PenPlotter();
    for (int x = x1; x < x2; ++x) {
        plot(x, y1);
        // In a rectangle one row high both edges are the same row; plotting it twice would cancel
        // a pmNot pen. The side loop skips the corners for the same reason.
        if (y2 - 1 != y1) plot(x, y2 - 1);
    }
    for (int y = y1 + 1; y < y2 - 1; ++y) {
        plot(x1, y);
        if (x2 - 1 != x1) plot(x2 - 1, y);
    }
    Changed(QRect(x1, y1, x2 - x1, y2 - y1));
}

void TCanvas::DrawFocusRect(const TRect& r)
{
    if (r.Right - r.Left < 1 || r.Bottom - r.Top < 1) return;
    // Dots start at the top left corner.
    const auto invert = [this, &r](int x, int y) {
        // Parity counts from the rectangle's corner, not the image's, so the dots keep their
        // places when part of the frame is clipped.
        if (!Contains(x, y) || (x - r.Left + y - r.Top) % 2 != 0) return;
        if (Scaled())
            ForDevicePixels(x, y, [](uint32_t& px) { px ^= 0x00FFFFFFu; });
        else
            Scan(y)[x] ^= 0x00FFFFFFu;
    };
    for (int x = r.Left; x < r.Right; ++x) {
        invert(x, r.Top);
        if (r.Bottom - 1 != r.Top) invert(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        invert(r.Left, y);
        if (r.Right - 1 != r.Left) invert(r.Right - 1, y);
    }
    Changed(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

TColor TCanvas::Pixels(int x, int y) const
{
    if (!Contains(x, y)) return -1;
    // constScanLine reads without detaching a shared image.
    return FromRgb32(reinterpret_cast<const uint32_t*>(FTarget.constScanLine(Device(y)))[Device(x)]);
}

void TCanvas::DrawText(const TRect* clip, int x, int y, const String& text)
{
    QPainter painter(&FTarget);
    painter.setFont(Font.ToQFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect textBox(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (clip) painter.setClipRect(QRect(clip->Left, clip->Top, clip->Width(), clip->Height()));
    if (Brush.Style == TBrushStyle::bsSolid) {
        // Without a clip only the text's own box is filled; with one the whole clip is, even where
        // the text is shorter.
        const QRect fill = clip ? QRect(clip->Left, clip->Top, clip->Width(), clip->Height()) : textBox;
        painter.fillRect(fill, QColor::fromRgb(ToRgb32(Brush.Color)));
    }
    painter.setPen(QColor::fromRgb(ToRgb32(Font.Color)));
    // Callers give the top of the text but Qt wants the baseline: y 10 with an ascent of 12 draws
    // at 22.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    // Glyphs may reach past the advance box; a clip holds them in.
    Changed(clip ? QRect(clip->Left, clip->Top, clip->Width(), clip->Height())
                 : textBox | metrics.boundingRect(text).translated(x, y + metrics.ascent()));
}

void TCanvas::TextOut(int x, int y, const String& text) { DrawText(nullptr, x, y, text); }

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text) { DrawText(&r, x, y, text); }

int TCanvas::TextWidth(const String& text) const { return QFontMetrics(Font.ToQFont()).horizontalAdvance(text); }

// The height is the font's alone, so an empty string is as high as any other.
int TCanvas::TextHeight(const String&) const { return QFontMetrics(Font.ToQFont()).height(); }
