#include "host/vcl/ClassicStyle.h"

#include "host/vcl/KeptText.h"
#include "host/vcl/WindowPixels.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// Two one-pixel rings: the outer one lit from the top left in outerLit and
// shaded at the bottom right in outerShade, the inner one likewise; each
// line one fill(rect, colour), whatever paints it.
template <class Fill>
void LayShades(Fill fill, const QRect& r, const QColor& outerLit, const QColor& outerShade, const QColor& innerLit,
               const QColor& innerShade)
{
    const auto ring = [&fill](const QRect& box, const QColor& lit, const QColor& shade) {
        if (box.width() < 1 || box.height() < 1) return;
        fill(QRect(box.left(), box.top(), box.width() - 1, 1), lit);
        fill(QRect(box.left(), box.top() + 1, 1, box.height() - 2), lit);
        fill(QRect(box.left(), box.bottom(), box.width(), 1), shade);
        fill(QRect(box.right(), box.top(), 1, box.height() - 1), shade);
    };
    ring(r, outerLit, outerShade);
    ring(r.adjusted(1, 1, -1, -1), innerLit, innerShade);
}

void DrawShades(QPainter* p, const QRect& r, const QColor& outerLit, const QColor& outerShade, const QColor& innerLit,
                const QColor& innerShade)
{
    LayShades([p](const QRect& line, const QColor& colour) { p->fillRect(line, colour); }, r, outerLit, outerShade,
              innerLit, innerShade);
}

// A panel's four colours, outer lit and shaded, then inner.
std::array<QColor, 4> PanelColours(const QPalette& pal, bool sunken)
{
    if (sunken) return {pal.dark().color(), pal.light().color(), pal.shadow().color(), pal.midlight().color()};
    return {pal.light().color(), pal.shadow().color(), pal.midlight().color(), pal.dark().color()};
}

// A sunken panel filled with the brush, as an edit is: each colour laid over
// the last, five fills in all, for edits repaint often.
void DrawSunkenFilled(QPainter* p, const QRect& r, const QPalette& pal, const QBrush& fill)
{
    p->fillRect(r, pal.light());
    p->fillRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)), pal.dark());
    p->fillRect(r.adjusted(1, 1, -1, -1), pal.midlight());
    p->fillRect(QRect(r.topLeft() + QPoint(1, 1), QSize(r.width() - 3, r.height() - 3)), pal.shadow());
    p->fillRect(r.adjusted(2, 2, -2, -2), fill);
}

class TClassicStyle : public QProxyStyle {
public:
    TClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) { setParent(qApp); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_PanelLineEdit: {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            if (frame && frame->lineWidth > 0 && option->rect.width() > 4 && option->rect.height() > 4)
                DrawSunkenFilled(painter, option->rect, option->palette, option->palette.base());
            else
                painter->fillRect(option->rect, option->palette.base());
            return;
        }
        case PE_FrameLineEdit: DrawClassicPanel(painter, option->rect, option->palette, true); return;
        case PE_Frame:
            // A sunken panel (a status bar's) in four fills, not the Windows
            // style's polylines: its inner ring lit in the window's colour.
            if ((option->state & State_Sunken) && !(option->state & State_Raised) && option->rect.width() > 4 &&
                option->rect.height() > 4) {
                const QPalette& pal = option->palette;
                DrawShades(painter, option->rect, pal.dark().color(), pal.light().color(), pal.shadow().color(),
                           pal.window().color());
                return;
            }
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        case PE_PanelButtonCommand: {
            const bool down = option->state & (State_Sunken | State_On);
            painter->fillRect(option->rect.adjusted(2, 2, -2, -2), option->palette.button());
            if (down)
                DrawShades(painter, option->rect, option->palette.shadow().color(), option->palette.light().color(),
                           option->palette.dark().color(), option->palette.button().color());
            else
                DrawShades(painter, option->rect, option->palette.light().color(), option->palette.shadow().color(),
                           option->palette.button().color(), option->palette.dark().color());
            return;
        }
        default: QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    // As every style draws an item's text, each line from a kept layout:
    // labels, buttons and the like show the same few captions on every open.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        if (text.isEmpty()) return;
        if (!enabled && proxy()->styleHint(SH_DitherDisabledText))
            return QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        const QPen savedPen = painter->pen();
        if (textRole != QPalette::NoRole) painter->setPen(QPen(pal.brush(textRole), savedPen.widthF()));
        if (!enabled && proxy()->styleHint(SH_EtchDisabledText)) {
            const QPen pen = painter->pen();
            painter->setPen(pal.light().color());
            DrawTextLine(*painter, rect.adjusted(1, 1, 1, 1), flags, text);
            painter->setPen(pen);
        }
        DrawTextLine(*painter, rect, flags, text);
        if (textRole != QPalette::NoRole) painter->setPen(savedPen);
    }
};

QStyle* ClassicStyle()
{
    static QStyle* const style = new TClassicStyle;
    return style;
}

} // namespace

void DrawClassicPanel(QPainter* p, const QRect& r, const QPalette& pal, bool sunken)
{
    const std::array<QColor, 4> c = PanelColours(pal, sunken);
    DrawShades(p, r, c[0], c[1], c[2], c[3]);
}

bool DrawClassicPanel(const TWindowPixels& window, const QRegion& region, const QRect& r, const QPalette& pal,
                      bool sunken)
{
    QImage* const pixels = WritableWindowPixels(window.Device);
    const std::array<QColor, 4> c = PanelColours(pal, sunken);
    // A see-through colour is laid over what lies beneath, which a painter does.
    if (!pixels || std::any_of(c.begin(), c.end(), [](const QColor& colour) { return colour.alpha() != 255; }))
        return false;
    LayShades([&](const QRect& line,
                  const QColor& colour) { FillWindowPixels(*pixels, window.Offset, line, colour.rgb(), region); },
              r, c[0], c[1], c[2], c[3]);
    return true;
}

bool IsClassicStyle(const QStyle* style) { return style == ClassicStyle(); }

void UseClassicStyle(QWidget* widget)
{
    widget->setStyle(ClassicStyle());
    for (QWidget* inner : widget->findChildren<QWidget*>()) inner->setStyle(ClassicStyle());
}
