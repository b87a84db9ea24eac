#pragma once
// A widget's paint straight into the pixels its window is painting: kept
// pictures copied in and out, solid fills, where a painter would have put
// the same pixels after setting itself up for the widget (font, palette,
// clip, state) and, under a clip of many pieces, piece by piece — which
// costs more than the copy or fill itself.

#include <QImage>
#include <QRegion>

#include <optional>

class QPaintDevice;
class QWidget;

// The device pixel ratio a widget paints at, as devicePixelRatioF() gives
// it: asked of its window once there is one (the widget works its screen
// out on each call, and painters ask for it on every paint).
qreal WindowScale(const QWidget& widget);

// Where a widget's paint goes: what its redirected() gives while it paints.
struct TWindowPixels {
    QPaintDevice* Device = nullptr;
    QPoint Offset;
};

// Whether no other widget paints over any of the widget's place: it has no
// child widgets shown and no widget shown above it overlaps it, at any level
// up to its window.
bool NothingOver(const QWidget& widget);
// The window's pixels a widget may write straight into while it paints
// (`device` is what its redirected() gives), or null when they are of a kind
// a 32-bit RGB picture's are not (another format or scale, no window image).
QImage* WritableWindowPixels(QPaintDevice* device);
// Fills the widget's `area` with an opaque colour, only where `region` is
// painted, as a painter's fill would under the paint's clip.
void FillWindowPixels(QImage& window, QPoint offset, const QRect& area, QRgb colour, const QRegion& region);
// `device` and `offset` are what the painting widget's redirected() gives;
// the picture goes to `at` in the widget, only where `region` is painted.
// False, and nothing copied, when the window's pixels cannot take the
// picture's as they are (another format or scale, no window image).
bool CopyIntoWindowPixels(QPaintDevice* device, QPoint offset, const QImage& picture, QPoint at,
                          const QRegion& region);
// What the widget has just painted of its `area`, as the window's pixels
// hold it now; a null image when the paint (`painted`) did not cover all of
// the area, or the pixels are of a kind a picture cannot take as they are.
QImage CopyOutOfWindowPixels(QPaintDevice* device, QPoint offset, const QRect& area, const QRegion& painted);
// The one colour all of a widget's `area` holds in the window's pixels now,
// or nothing when it holds more or the pixels cannot be read as they are.
std::optional<QRgb> UniformWindowColour(QPaintDevice* device, QPoint offset, const QRect& area);
