#include "host/vcl/EditWidget.h"

#include "host/vcl/BoundedCache.h"

#include <QAccessible>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionFrame>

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

bool IsPlainAscii(const QString& text)
{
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

bool TEditWidget::PaintsItself() const
{
    const QString shown = ShownText();
    return !hasFocus() && !shown.isEmpty() && !hasSelectedText() && echoMode() == Normal && inputMask().isEmpty() &&
           hasFrame() && actions().isEmpty() && layoutDirection() == Qt::LeftToRight &&
           (alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft && IsPlainAscii(shown);
}

void TEditWidget::paintEvent(QPaintEvent* event)
{
    if (!PaintsItself()) {
        Settle();
        return QLineEdit::paintEvent(event);
    }
    const TShownText& shown = LaidOutText(font(), ShownText());
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int lineHeight = std::max(shown.InkHeight, fontMetrics().height());
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    const int top = vertical == Qt::AlignTop      ? r.y() + VerticalMargin
                    : vertical == Qt::AlignBottom ? r.y() + r.height() - lineHeight - VerticalMargin
                                                  : r.y() + (r.height() - lineHeight + 1) / 2;
    const QRect line(r.x() + HorizontalMargin, top, r.width() - 2 * HorizontalMargin, lineHeight);
    // A text that does not fit scrolls in the line edit: it paints that itself.
    if (shown.Advance + 1 > line.width()) {
        Settle();
        return QLineEdit::paintEvent(event);
    }
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    // Glyphs may reach into the margins, never past the contents: only a
    // line taller than the contents needs clipping.
    if (lineHeight > r.height()) p.setClipRect(r);
    p.setPen(palette().text().color());
    p.drawStaticText(line.topLeft(), shown.Text);
}
