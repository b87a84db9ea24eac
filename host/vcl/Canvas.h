#pragma once
// A drawing surface over a QImage with the platform's pixel rules: fills and
// rectangles exclude their right and bottom edges, LineTo stops one pixel short
// of its end point, pmNot inverts what lies under the pen, and everything clips
// at the image.

#include "host/vcl/Components.h"
#include "host/vcl/Graphics.h"
#include "host/vcl/Types.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <cmath>
#include <functional>

enum class TPenMode { pmCopy, pmNot };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    TPenMode Mode = TPenMode::pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// A font as forms store it. Fonts the system lacks fall back to its sans serif
// (the faces of Windows dialogs to the system's dialog font, see FontFaces.h).
class TFont : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TFont)

public:
    String Name = QStringLiteral("DejaVu Sans");
    // Negative: character height in pixels, as the platform's fonts give it.
    int32_t Height = -11;
    TColor Color = clWindowText;
    int32_t Charset = 1; // DEFAULT_CHARSET
    int32_t Style = 0;   // set of fsBold, fsItalic, fsUnderline, fsStrikeOut

    void Assign(const TPersistent* source) override;
    QFont ToQFont() const;
};
PTypeInfo TypeInfoTFontCharset();
PTypeInfo TypeInfoTFontStyles();

// Draws in logical pixels, the platform's: on a picture made at a device
// pixel ratio above 1, each logical pixel is its block of device pixels
// (lines and fills stay on whole device pixels) and text is drawn at the
// device's resolution.
class TCanvas {
public:
    // The image must be of Format_RGB32 (or null until drawn on) and outlive
    // the canvas.
    explicit TCanvas(QImage& target);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Told the area of the image each drawing call changed (a superset of it).
    void SetChangeHandler(std::function<void(const QRect&)> handler) { FOnChange = std::move(handler); }

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int x, int y) { FPenPos = {x, y}; }
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);
    // Copies the picture with its top-left corner at (x, y), clipped to the target.
    void Draw(int x, int y, const QImage& picture);

    // -1 outside the image. On a scaled picture, the top-left device pixel
    // of the logical one.
    TColor Pixels(int x, int y) const;
    // The dotted frame of the focused item, inverting every other pixel of
    // the rectangle's edge; drawn twice it is gone.
    void DrawFocusRect(const TRect& r);
    void SetPixels(int x, int y, TColor color)
    {
        if (!Contains(x, y)) return;
        const uint32_t px = ToRgb32(color);
        if (Scaled())
            ForDevicePixels(x, y, [px](uint32_t& device) { device = px; });
        else
            Scan(y)[x] = px;
        Changed(QRect(x, y, 1, 1));
    }

    void TextOut(int x, int y, const String& text);
    // Text at (x, y), clipped to the rectangle, which the brush fills first.
    void TextRect(const TRect& r, int x, int y, const String& text);
    int TextWidth(const String& text) const;
    int TextHeight(const String& text) const;

    static uint32_t ToRgb32(TColor color)
    {
        const TColor rgb = ColorToRGB(color);
        return 0xFF000000u | (uint32_t(rgb & 0xFF) << 16) | uint32_t(rgb & 0xFF00) | (uint32_t(rgb >> 16) & 0xFF);
    }

private:
    bool Scaled() const { return FTarget.devicePixelRatio() != 1; }
    int LogicalWidth() const
    {
        return Scaled() ? int(std::lround(FTarget.width() / FTarget.devicePixelRatio())) : FTarget.width();
    }
    int LogicalHeight() const
    {
        return Scaled() ? int(std::lround(FTarget.height() / FTarget.devicePixelRatio())) : FTarget.height();
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < LogicalWidth() && y < LogicalHeight(); }
    uint32_t* Scan(int y) { return reinterpret_cast<uint32_t*>(FTarget.scanLine(y)); }
    // The first device pixel of a logical coordinate; logical pixel x covers [Device(x), Device(x + 1)).
    int Device(int logical) const
    {
        return Scaled() ? int(std::lround(logical * FTarget.devicePixelRatio())) : logical;
    }
    // Applies `change` to every device pixel of the logical pixel.
    template <class Change> void ForDevicePixels(int x, int y, Change change)
    {
        for (int dy = Device(y); dy < Device(y + 1); ++dy)
            for (int dx = Device(x); dx < Device(x + 1); ++dx) change(Scan(dy)[dx]);
    }
    void Changed(const QRect& area)
    {
        if (FOnChange) FOnChange(area & QRect(0, 0, LogicalWidth(), LogicalHeight()));
    }
    auto PenPlotter();
    void FillClipped(const TRect& r, TColor color);
    void DrawText(const TRect* clip, int x, int y, const String& text);

    QImage& FTarget;
    TPoint FPenPos;
    std::function<void(const QRect&)> FOnChange;
};
