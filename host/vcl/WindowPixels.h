#pragma once
// Copies a widget's kept picture straight into the pixels its window is
// painting, where a painter would have copied the same pixels after setting
// itself up for the widget (font, palette, clip, state) — which costs more
// than the copy of a small picture.

#include <QImage>
#include <QRegion>

class QPaintDevice;

// `device` and `offset` are what the painting widget's redirected() gives;
// the picture goes to `at` in the widget, only where `region` is painted.
// False, and nothing copied, when the window's pixels cannot take the
// picture's as they are (another format or scale, no window image).
bool CopyIntoWindowPixels(QPaintDevice* device, QPoint offset, const QImage& picture, QPoint at,
                          const QRegion& region);
// What the window's pixels hold of the widget's `area` now (what the widget
// just painted there), or a null image when they are of a kind a picture
// cannot take as they are, or do not hold all of the area.
QImage CopyOutOfWindowPixels(QPaintDevice* device, QPoint offset, const QRect& area);
