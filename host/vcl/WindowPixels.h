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
// What the widget has just painted of its `area`, as the window's pixels
// hold it now; a null image when the paint (`painted`) did not cover all of
// the area, or the pixels are of a kind a picture cannot take as they are.
QImage CopyOutOfWindowPixels(QPaintDevice* device, QPoint offset, const QRect& area, const QRegion& painted);
