#pragma once
// Cells that property editors draw on the platform's canvas, brought onto
// the screen: the canvas draws into a picture of the cell, which is then
// painted where the cell is.

#include "host/vcl/Canvas.h"

#include <QPainter>

#include <algorithm>

// The canvas font that matches a widget's font, so that text drawn by an
// editor looks like the widget's own.
inline void UseWidgetFont(TCanvas& canvas, const QFont& font)
{
    canvas.Font.Name = font.family();
    canvas.Font.Height = -std::max(1, font.pixelSize());
}

template <class Draw>
void PaintWithCanvas(QPainter& painter, const QRect& cell, const QFont& font, bool selected, Draw draw)
{
    if (cell.isEmpty()) return;
    QImage image(cell.width(), cell.height(), QImage::Format_RGB32);
    TCanvas canvas(image);
    UseWidgetFont(canvas, font);
    canvas.Brush.Color = selected ? clHighlight : clWindow;
    canvas.Font.Color = selected ? clHighlightText : clWindowText;
    canvas.FillRect({0, 0, image.width(), image.height()});
    draw(canvas, TRect{0, 0, image.width(), image.height()});
    painter.drawImage(cell.topLeft(), image);
}
