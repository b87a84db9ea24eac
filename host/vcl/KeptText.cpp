#include "host/vcl/KeptText.h"

#include "host/vcl/BoundedCache.h"

#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <memory>

const QStaticText& KeptStaticText(const QFont& font, const QString& text)
{
    static TBoundedCache<std::pair<QFont, QString>, QStaticText> laidOut(4096);
    return laidOut.Get({font, text}, [&] {
        QStaticText shown(text);
        shown.setTextFormat(Qt::PlainText);
        shown.prepare(QTransform(), font);
        return shown;
    });
}

namespace {

// How a text's '&' marks are read: as they stand, dropped, or dropped with
// the character after each underlined (a shortcut shown).
enum class TMarks { AsText, Hidden, Shown };

struct TLineKey {
    QFont Font;
    QString Text;
    TMarks Marks = TMarks::AsText;

    bool operator==(const TLineKey&) const = default;
};

size_t qHash(const TLineKey& key, size_t seed = 0) { return qHashMulti(seed, key.Font, key.Text, int(key.Marks)); }

// A line laid out and shaped once, with the measures the painter aligns it
// by. A plain line draws as a static text; one with underlined shortcut
// characters from its layout.
struct TKeptLine {
    QStaticText Text;
    std::shared_ptr<const QTextLayout> Underlined;
    qreal Width = 0;   // its box, the glyphs' overhang at the end included
    qreal Advance = 0; // what aligning it moves by
    qreal Height = 0;  // ascent and descent
    // Kept only for what the painter would draw the same way: no spaces at
    // the ends, which it measures its own way, and (for a static text, which
    // places its line lower by it) no leading.
    bool Exact = false;
};

// The text as the painter shows it, and where it underlines, as it reads
// '&': each marks the character after it, "&&" is one '&', a last one is dropped.
QString Unmarked(const QString& text, TMarks marks, QList<QTextLayout::FormatRange>* underlined)
{
    if (marks == TMarks::AsText) return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i == text.size()) break;
            if (text[i] != u'&' && marks == TMarks::Shown) {
                QTextLayout::FormatRange range;
                range.start = int(shown.size());
                range.length = 1;
                range.format.setFontUnderline(true);
                underlined->append(range);
            }
        }
        shown += text[i];
    }
    return shown;
}

TBoundedCache<TLineKey, TKeptLine>& KeptLines()
{
    static TBoundedCache<TLineKey, TKeptLine> lines(2048);
    return lines;
}

// A line is kept from its second drawing on: a text drawn once (a window's
// first paint) is laid out once, as the painter lays it out.
bool DrawnBefore(const TLineKey& key)
{
    static TMetBefore<TLineKey> drawn(2048);
    return drawn.Again(key);
}

const TKeptLine& KeptLine(const TLineKey& key)
{
    return KeptLines().Get(key, [&] {
        QList<QTextLayout::FormatRange> underlined;
        const QString shown = Unmarked(key.Text, key.Marks, &underlined);
        // Laid out as the painter lays a one-line text out.
        auto layout = std::make_shared<QTextLayout>(shown, key.Font);
        layout->setFormats(underlined);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(0x01000000);
        layout->endLayout();
        TKeptLine kept{QStaticText(), nullptr, line.naturalTextWidth(), line.horizontalAdvance(),
                       line.ascent() + line.descent(), false};
        const bool trimmed = !shown.isEmpty() && shown.front() != u' ' && shown.back() != u' ';
        if (!underlined.isEmpty()) {
            kept.Underlined = layout;
            kept.Exact = trimmed;
        } else {
            kept.Text = KeptStaticText(key.Font, shown);
            kept.Exact = trimmed && QFontMetricsF(key.Font).leading() == 0;
        }
        return kept;
    });
}

// Underlines and strike-outs the painter draws after the line.
bool HasDecorations(const QFont& font) { return font.underline() || font.strikeOut() || font.overline(); }

bool IsPrintableAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

} // namespace

void DrawTextLine(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    constexpr int kept = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVertical_Mask |
                         Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    if ((flags & ~kept) || painter.layoutDirection() == Qt::RightToLeft ||
        painter.transform().type() > QTransform::TxTranslate || HasDecorations(painter.font()) ||
        !IsPrintableAscii(text))
        return painter.drawText(rect, flags, text);
    const TMarks marks = !text.contains(u'&')                ? TMarks::AsText
                         : flags & Qt::TextHideMnemonic      ? TMarks::Hidden
                         : flags & Qt::TextShowMnemonic      ? TMarks::Shown
                                                             : TMarks::AsText;
    const TLineKey key{painter.font(), text, marks};
    const TKeptLine* found = KeptLines().Find(key);
    if (!found) {
        if (!DrawnBefore(key)) return painter.drawText(rect, flags, text);
        found = &KeptLine(key);
    }
    const TKeptLine& line = *found;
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
    const QPointF at(rect.x() + aligned(line.Advance), rect.y() + y);
    if (line.Underlined)
        line.Underlined->draw(&painter, at);
    else
        painter.drawStaticText(at, line.Text);
    if (clip) painter.restore();
}
