#include "host/vcl/SliderWidget.h"

#include "host/vcl/BoundedCache.h"
#include "host/vcl/WindowPixels.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace {

// What decides how a groove and its ticks look.
struct TGroove {
    const QStyle* Style = nullptr;
    QSize Size;
    int Orientation = 0, Ticks = 0, Interval = 0, Minimum = 0, Maximum = 0, Step = 0, PageStep = 0;
    bool UpsideDown = false;
    int Direction = 0;
    unsigned State = 0;
    QRgb Window = 0, Light = 0, Midlight = 0, Dark = 0, Shadow = 0, Button = 0, Foreground = 0;
    qreal Scale = 1;

    bool operator==(const TGroove&) const = default;
};

size_t qHash(const TGroove& g, size_t seed = 0)
{
    return qHashMulti(seed, g.Style, g.Size.width(), g.Size.height(), g.Orientation, g.Ticks, g.Interval, g.Minimum,
                      g.Maximum, g.Step, g.PageStep, g.UpsideDown, g.Direction, g.State, g.Window, g.Light,
                      g.Midlight, g.Dark, g.Shadow, g.Button, g.Foreground, g.Scale);
}

TGroove GrooveOf(const QStyleOptionSlider& option, const QStyle* style, qreal scale)
{
    const QPalette& p = option.palette;
    return TGroove{style,
                   option.rect.size(),
                   int(option.orientation),
                   int(option.tickPosition),
                   option.tickInterval,
                   option.minimum,
                   option.maximum,
                   option.singleStep,
                   option.pageStep,
                   option.upsideDown,
                   int(option.direction),
                   unsigned(option.state),
                   p.window().color().rgba(),
                   p.light().color().rgba(),
                   p.midlight().color().rgba(),
                   p.dark().color().rgba(),
                   p.shadow().color().rgba(),
                   p.button().color().rgba(),
                   p.windowText().color().rgba(),
                   scale};
}

} // namespace

TSliderWidget::TSliderWidget()
{
    // A windowed control covers what lies beneath it with its parent's
    // colour: a new position repaints the bar alone, not the page and form
    // under it.
    setAutoFillBackground(true);
}

void TSliderWidget::paintEvent(QPaintEvent* event)
{
    const qreal scale = WindowScale(*this);
    const QBrush& background = palette().brush(backgroundRole());
    // A picture copied between device pixels would be resampled; a held or
    // hovered handle, or a patterned background, is the slider's to draw.
    if (scale != std::round(scale) || isSliderDown() || underMouse() || !autoFillBackground() ||
        background.style() != Qt::SolidPattern)
        return QSlider::paintEvent(event);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.activeSubControls = QStyle::SC_None;
    // A few sliders of a few sizes, in a few looks; a few kilobytes each,
    // kept from the second time they are drawn (many a look shows once).
    static TBoundedCache<TGroove, QImage> grooves(64);
    static TMetBefore<TGroove> drawn(64);
    const TGroove look = GrooveOf(option, style(), scale);
    const QImage* kept = grooves.Find(look);
    if (!kept && !drawn.Again(look)) return QSlider::paintEvent(event);
    const QImage& groove = kept ? *kept : grooves.Get(look, [&] {
        QImage picture((QSizeF(size()) * scale).toSize(), QImage::Format_RGB32);
        picture.setDevicePixelRatio(scale);
        picture.fill(background.color());
        QPainter p(&picture);
        // As a painter on the widget starts.
        p.setPen(palette().color(foregroundRole()));
        p.setBackground(background);
        p.setFont(font());
        QStyleOptionSlider under = option;
        under.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
        style()->drawComplexControl(QStyle::CC_Slider, &under, &p, this);
        return picture;
    });
    QPainter p(this);
    p.drawImage(0, 0, groove);
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &p, this);
}
