#include "host/vcl/WindowPixels.h"

#include <QPaintDevice>

#include <cstring>

bool CopyIntoWindowPixels(QPaintDevice* device, QPoint offset, const QImage& picture, QPoint at,
                          const QRegion& region)
{
    if (!device || device->devType() != QInternal::Image || picture.devicePixelRatio() != 1 ||
        picture.format() != QImage::Format_RGB32)
        return false;
    auto* window = static_cast<QImage*>(device);
    // Opaque RGB32 pixels are the same words in either format.
    if (window->devicePixelRatio() != 1 ||
        (window->format() != QImage::Format_RGB32 && window->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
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
