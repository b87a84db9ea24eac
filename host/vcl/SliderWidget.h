#pragma once
// The widget of a track bar. It covers its place with its parent's colour,
// and its groove and ticks, the same at every position, are copied from a
// picture kept per size, range, ticks, colours and style: a new position
// draws the handle alone. While the handle is held or the mouse is over the
// bar, or for a patterned background or a fractional scale, the slider
// paints itself whole.

#include <QSlider>

class TSliderWidget : public QSlider {
public:
    TSliderWidget();

protected:
    void paintEvent(QPaintEvent* event) override;
};
