/*
 * Reads and writes a window's image directly while one of its widgets paints, finding the pixel of
 * a widget point by subtracting the paint's offset. The copies and the colour test ask
 * WritableWindowPixels for the image themselves, while FillWindowPixels expects one that has
 * already passed it. One pixel per point and 32 bits per pixel are assumed in the address
 * arithmetic. The two questions about a widget, what covers it and its scale, touch no pixels.
 */
#include "host/vcl/WindowPixels.h"

#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

// Opaque RGB32 pixels are the same words in either format.
QImage* WritableWindowPixels(QPaintDevice* device)
{
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* window = static_cast<QImage*>(device);
    // At a ratio of 1 a point less the offset is already a pixel index; at 2 the callers'
    // rectangles would cover only a quarter of the place.
    if (window->devicePixelRatio() != 1 ||
        (window->format() != QImage::Format_RGB32 && window->format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    return window;
}

void FillWindowPixels(QImage& window, QPoint offset, const QRect& area, QRgb colour, const QRegion& region)
{
    // The premultiplied format reads the top byte as alpha, so it is set to full: 0x00112233 is
    // stored as 0xFF112233.
    const quint32 word = colour | 0xFF000000u;
    uchar* const pixels = window.bits();
    const qsizetype stride = window.bytesPerLine();
    for (const QRect& piece : region) {
        // Clipping to the image keeps the writes below inside its memory. An empty intersection
        // has its bottom above its top, so no row is filled.
        const QRect to = (piece & area).translated(-offset) & window.rect();
        for (int y = to.top(); y <= to.bottom(); ++y) {
            quint32* const line = reinterpret_cast<quint32*>(pixels + y * stride);
            std::fill(line + to.left(), line + to.right() + 1, word);
        }
    }
}

bool NothingOver(const QWidget& widget)
{
    for (const QObject* child : widget.children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible()) return false;
    const QWidget* level = &widget;
    QRect area = widget.rect();
    while (!level->isWindow() && level->parentWidget()) {
        const QWidget* const parent = level->parentWidget();
        // Moves the area into the parent's coordinates, the ones the siblings' geometry is in: a
        // 20 x 8 widget at (10, 5) becomes the rectangle at (10, 5).
        area.translate(level->pos());
        const QObjectList& siblings = parent->children();
        // Later siblings are drawn over earlier ones.
        for (auto it = siblings.rbegin(); it != siblings.rend() && *it != level; ++it) {
            if (!(*it)->isWidgetType()) continue;
            const auto* sibling = static_cast<const QWidget*>(*it);
            if (!sibling->isWindow() && sibling->isVisible() && sibling->geometry().intersects(area)) return false;
        }
        // What the parent cuts off is not shown, so a widget over that part higher up does not
        // count.
        area &= parent->rect();
        level = parent;
    }
    return true;
}

qreal WindowScale(const QWidget& widget)
{
    const QWindow* window = widget.window()->windowHandle();
    return window ? window->devicePixelRatio() : widget.devicePixelRatioF();
}

bool CopyIntoWindowPixels(QPaintDevice* device, QPoint offset, const QImage& picture, QPoint at,
                          const QRegion& region)
{
    if (picture.devicePixelRatio() != 1 || picture.format() != QImage::Format_RGB32) return false;
    QImage* const window = WritableWindowPixels(device);
    if (!window) return false;
    const QRect pictureArea(at, picture.size());
    // Once: each scanLine() of a window image asks whether to detach it.
    uchar* const pixels = window->bits();
    const qsizetype stride = window->bytesPerLine();
    for (const QRect& piece : region) {
        // The window's pixel of a widget point is the point less the offset.
        const QRect to = (piece & pictureArea).translated(-offset) & window->rect();
        if (to.isEmpty()) continue;
        // With offset (-30, -20), the picture at (5, 5) and a piece starting at (8, 9), the window
        // pixel is (38, 29) and the copy starts at picture pixel (3, 4).
        const QPoint from = to.topLeft() + offset - at;
        for (int y = 0; y < to.height(); ++y)
            std::memcpy(pixels + (to.top() + y) * stride + to.left() * 4,
                        picture.constScanLine(from.y() + y) + from.x() * 4, size_t(to.width()) * 4);
    }
    return true;
}

QImage CopyOutOfWindowPixels(QPaintDevice* device, QPoint offset, const QRect& area, const QRegion& painted)
{
    const QImage* const window = WritableWindowPixels(device);
    const QRect from = area.translated(-offset);
    if (!window || !window->rect().contains(from) || !(QRegion(area) - painted).isEmpty()) return QImage();
    QImage picture(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(picture.scanLine(y), window->constScanLine(from.top() + y) + from.left() * 4,
                    size_t(from.width()) * 4);
    return picture;
}

std::optional<QRgb> UniformWindowColour(QPaintDevice* device, QPoint offset, const QRect& area)
{
    const QImage* const window = WritableWindowPixels(device);
    const QRect from = area.translated(-offset);
    if (!window || from.isEmpty() || !window->rect().contains(from)) return std::nullopt;
    const QRgb colour = reinterpret_cast<const QRgb*>(window->constScanLine(from.top()))[from.left()];
    for (int y = from.top(); y <= from.bottom(); ++y) {
        const QRgb* const line = reinterpret_cast<const QRgb*>(window->constScanLine(y));
        for (int x = from.left(); x <= from.right(); ++x)
            if (line[x] != colour) return std::nullopt;
    }
    return colour;
}
