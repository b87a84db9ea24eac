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
    // At the screen's device pixel ratio, so that the editor's text is sharp.
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    QImage image(scale == 1 ? cell.size() : (QSizeF(cell.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    TCanvas canvas(image);
    UseWidgetFont(canvas, font);
    canvas.Brush.Color = selected ? clHighlight : clWindow;
    canvas.Font.Color = selected ? clHighlightText : clWindowText;
    const TRect whole{0, 0, cell.width(), cell.height()};
    canvas.FillRect(whole);
    draw(canvas, whole);
    painter.drawImage(cell.topLeft(), image);
}
