#pragma once
// How much of a picture made at twice the device pixel ratio is its own: a
// 1x picture with its pixels doubled is made of 2x2 blocks of one colour.

#include <QImage>

// The 2x2 blocks whose top-left pixel differs from its right or lower neighbour.
inline int LonePixels(const QImage& image)
{
    int lone = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2)
            lone += image.pixel(x, y) != image.pixel(x + 1, y) || image.pixel(x, y) != image.pixel(x, y + 1);
    return lone;
}
