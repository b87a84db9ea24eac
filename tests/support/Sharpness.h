#pragma once
// How much of a picture made at twice the device pixel ratio is its own: a
// 1x picture with its pixels doubled is made of 2x2 blocks of one colour.

#include <QImage>
#include <QPainter>

#include <functional>

// What `paint` draws on a white picture of `size` made at `scale`, as device pixels.
inline QImage RenderAt(qreal scale, QSize size, const std::function<void(QPainter&)>& paint)
{
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(Qt::white));
    QPainter painter(&image);
    paint(painter);
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

// The 1x picture with each of its pixels made a 2x2 block.
inline QImage Doubled(const QImage& plain)
{
    return plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The 2x2 blocks whose top-left pixel differs from its right or lower neighbour.
inline int LonePixels(const QImage& image)
{
    int lone = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2)
            lone += image.pixel(x, y) != image.pixel(x + 1, y) || image.pixel(x, y) != image.pixel(x, y + 1);
    return lone;
}
