#include "host/vcl/EditWidget.h"

#include "host/vcl/BoundedCache.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// The line edit's own spacing around its text.
constexpr int HorizontalMargin = 2, VerticalMargin = 1;

struct TShownText {
    QStaticText Text;
    int Advance = 0;
    int InkHeight = 0;
};

const TShownText& LaidOutText(const QFont& font, const QString& text)
{
    static TBoundedCache<std::pair<QFont, QString>, TShownText> shown(2048);
    return shown.Get({font, text}, [&] {
        const QFontMetrics metrics(font);
        TShownText entry{QStaticText(text), metrics.horizontalAdvance(text), metrics.boundingRect(text).height()};
        entry.Text.setTextFormat(Qt::PlainText);
        entry.Text.prepare(QTransform(), font);
        return entry;
    });
}

// A text area as it shows: its size, the text's place in it, the text and
// its colours, at a device pixel ratio.
struct TTextArea {
    QFont Font;
    QString Text;
    QSize Size;
    QPoint At;
    QRgb Ink = 0, Base = 0;
    qreal Scale = 1;

    bool operator==(const TTextArea&) const = default;
};

size_t qHash(const TTextArea& area, size_t seed = 0)
{
    return qHashMulti(seed, area.Font, area.Text, area.Size.width(), area.Size.height(), area.At.x(), area.At.y(),
                      area.Ink, area.Base, area.Scale);
}

// The base, then the text, clipped to the area (glyphs may reach into the
// margins, never past the text area).
void DrawTextArea(QPainter& p, const QRect& area, const QPoint& at, const QStaticText& text, const QColor& ink,
                  const QColor& base)
{
    p.fillRect(area, base);
    p.save();
    p.setClipRect(area);
    p.setPen(ink);
    p.drawStaticText(at, text);
    p.restore();
}

// A channel's few hundred numbers at a few kilobytes each.
const QImage& TextAreaPicture(const TTextArea& area, const QStaticText& text)
{
    static TBoundedCache<TTextArea, QImage> pictures(1024);
    return pictures.Get(area, [&] {
        QImage picture((QSizeF(area.Size) * area.Scale).toSize(), QImage::Format_RGB32);
        picture.setDevicePixelRatio(area.Scale);
        QPainter p(&picture);
        DrawTextArea(p, QRect(QPoint(), area.Size), area.At, text, QColor(area.Ink), QColor(area.Base));
        return picture;
    });
}

// What of the text decides whether the edit draws it: a short plain text.
bool IsDrawnHere(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

} // namespace

void TEditWidget::ShowText(const QString& text)
{
    // A line edit's text change lays the text out, moves the cursor and tells
    // every listener: worth it only when someone may look.
    if (hasFocus() || QAccessible::isActive()) {
        FPending.reset();
        setText(text);
        return;
    }
    if (text == ShownText()) return;
    FPending = text;
    // Drawn here before and after (anything else that decides it repaints the
    // edit whole when it changes), only the text area changes.
    if (FDrawnArea && IsDrawnHere(text))
        update(*FDrawnArea);
    else
        update();
}

void TEditWidget::Settle()
{
    if (FPending) setText(*std::exchange(FPending, std::nullopt));
}

void TEditWidget::focusInEvent(QFocusEvent* event)
{
    Settle();
    QLineEdit::focusInEvent(event);
}

bool TEditWidget::PaintsItself(const QPalette& palette) const
{
    return !hasFocus() && !hasSelectedText() && echoMode() == Normal && inputMask().isEmpty() && hasFrame() &&
           actions().isEmpty() && layoutDirection() == Qt::LeftToRight &&
           (alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft && palette.base().style() == Qt::SolidPattern &&
           IsDrawnHere(ShownText());
}

QRect TEditWidget::TextArea() const
{
    const auto sameAs = [this](const TTextAreaOf& of) {
        return of.Size == size() && of.Style == style() && of.Margins == textMargins() && of.Frame == hasFrame();
    };
    if (!FTextArea || !sameAs(*FTextArea)) {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        FTextArea = TTextAreaOf{size(), style(), textMargins(), hasFrame(),
                                style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins())};
    }
    return FTextArea->Area;
}

void TEditWidget::paintEvent(QPaintEvent* event)
{
    FDrawnArea.reset();
    // Looked up once: the widget works its colour group out on every call.
    const QPalette& colours = palette();
    if (!PaintsItself(colours)) {
        Settle();
        return QLineEdit::paintEvent(event);
    }
    const QString text = ShownText();
    const TShownText& shown = LaidOutText(font(), text);
    const QRect r = TextArea();
    const int lineHeight = std::max(shown.InkHeight, fontMetrics().height());
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    const int top = vertical == Qt::AlignTop      ? r.y() + VerticalMargin
                    : vertical == Qt::AlignBottom ? r.y() + r.height() - lineHeight - VerticalMargin
                                                  : r.y() + (r.height() - lineHeight + 1) / 2;
    const QPoint at(r.x() + HorizontalMargin, top);
    // A text that does not fit scrolls in the line edit: it paints that itself.
    if (shown.Advance + 1 > r.width() - 2 * HorizontalMargin) {
        Settle();
        return QLineEdit::paintEvent(event);
    }
    QPainter p(this);
    if (!r.contains(event->rect())) {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    }
    FDrawnArea = r;
    const QColor ink = colours.text().color(), base = colours.base().color();
    const qreal scale = devicePixelRatioF();
    // A picture copied to a place between device pixels would be resampled.
    if (scale != std::round(scale)) return DrawTextArea(p, r, at, shown.Text, ink, base);
    p.drawImage(r.topLeft(), TextAreaPicture({font(), text, r.size(), at - r.topLeft(), ink.rgba(), base.rgba(), scale},
                                             shown.Text));
}
