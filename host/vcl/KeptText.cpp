#include "host/vcl/KeptText.h"

#include "host/vcl/BoundedCache.h"

#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

namespace {

// A line laid out and shaped once, with the measures the painter aligns it by.
struct TKeptLine {
    QStaticText Text;
    qreal Width = 0;   // its box, the glyphs' overhang at the end included
    qreal Advance = 0; // what aligning it moves by
    qreal Height = 0;  // ascent and descent
    // A static text places its first line lower by the font's leading.
    bool Exact = false;
};

const TKeptLine& KeptLine(const QFont& font, const QString& text)
{
    static TBoundedCache<std::pair<QFont, QString>, TKeptLine> lines(2048);
    return lines.Get({font, text}, [&] {
        // Measured as the painter lays a one-line text out.
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        layout.endLayout();
        TKeptLine kept{QStaticText(text), line.naturalTextWidth(), line.horizontalAdvance(),
                       line.ascent() + line.descent(), QFontMetricsF(font).leading() == 0};
        kept.Text.setTextFormat(Qt::PlainText);
        kept.Text.prepare(QTransform(), font);
        return kept;
    });
}

// Underlines and strike-outs the painter draws after the line.
bool HasDecorations(const QFont& font) { return font.underline() || font.strikeOut() || font.overline(); }

// Printable ASCII without spaces at its ends (which the painter measures
// its own way), and without mnemonic marks where they would be read.
bool IsPlainLine(const QString& text, bool mnemonics)
{
    if (text.isEmpty() || text.front() == u' ' || text.back() == u' ') return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || (mnemonics && c == u'&')) return false;
    return true;
}

} // namespace

void DrawTextLine(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    constexpr int kept = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVertical_Mask |
                         Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    const bool mnemonics = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    if ((flags & ~kept) || painter.layoutDirection() == Qt::RightToLeft ||
        painter.transform().type() > QTransform::TxTranslate || HasDecorations(painter.font()) ||
        !IsPlainLine(text, mnemonics))
        return painter.drawText(rect, flags, text);
    const TKeptLine& line = KeptLine(painter.font(), text);
    if (!line.Exact) return painter.drawText(rect, flags, text);
    const auto aligned = [flags, &rect](qreal width) {
        return flags & Qt::AlignRight ? rect.width() - width : flags & Qt::AlignHCenter ? (rect.width() - width) / 2 : 0;
    };
    const qreal y = flags & Qt::AlignBottom    ? rect.height() - line.Height
                    : flags & Qt::AlignVCenter ? (rect.height() - line.Height) / 2
                                               : 0;
    // A text larger than its rectangle is cut at it, unless it may spill.
    const QRectF box(rect.x() + aligned(line.Width), rect.y() + y, line.Width, line.Height);
    const bool clip = !(flags & Qt::TextDontClip) && !QRectF(rect).contains(box);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.drawStaticText(QPointF(rect.x() + aligned(line.Advance), rect.y() + y), line.Text);
    if (clip) painter.restore();
}
