#include "host/vcl/WindowPixels.h"

#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

#include <cstring>

namespace {

// The window's pixels, when they are words a 32-bit RGB picture's are: opaque
// RGB32 pixels are the same words in either format.
QImage* WindowImage(QPaintDevice* device)
{
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* window = static_cast<QImage*>(device);
    if (window->devicePixelRatio() != 1 ||
        (window->format() != QImage::Format_RGB32 && window->format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    return window;
}

} // namespace

qreal WindowScale(const QWidget& widget)
{
    const QWindow* window = widget.window()->windowHandle();
    return window ? window->devicePixelRatio() : widget.devicePixelRatioF();
}

bool CopyIntoWindowPixels(QPaintDevice* device, QPoint offset, const QImage& picture, QPoint at,
                          const QRegion& region)
{
    if (picture.devicePixelRatio() != 1 || picture.format() != QImage::Format_RGB32) return false;
    QImage* const window = WindowImage(device);
    if (!window) return false;
    const QRect pictureArea(at, picture.size());
    // Once: each scanLine() of a window image asks whether to detach it.
    uchar* const pixels = window->bits();
    const qsizetype stride = window->bytesPerLine();
    for (const QRect& piece : region) {
        // The window's pixel of a widget point is the point less the offset.
        const QRect to = (piece & pictureArea).translated(-offset) & window->rect();
        if (to.isEmpty()) continue;
        const QPoint from = to.topLeft() + offset - at;
        for (int y = 0; y < to.height(); ++y)
            std::memcpy(pixels + (to.top() + y) * stride + to.left() * 4,
                        picture.constScanLine(from.y() + y) + from.x() * 4, size_t(to.width()) * 4);
    }
    return true;
}

QImage CopyOutOfWindowPixels(QPaintDevice* device, QPoint offset, const QRect& area, const QRegion& painted)
{
    const QImage* const window = WindowImage(device);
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
    const QImage* const window = WindowImage(device);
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
