#include "designer/PlannerPainter.h"

#include "host/runtime/PlannerLayout.h"
#include "host/vcl/BoundedCache.h"
#include "host/vcl/KeptText.h"

#include <QScopeGuard>
#include <QStaticText>

namespace {

QColor FromRGB(TColor rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// A gradient's rows as a picture one pixel wide, kept: drawn stretched
// across the block, a pixel row each, in one call.
const QImage& GradientStrip(TColor from, TColor to, int rows)
{
    static TBoundedCache<std::pair<quint64, int>, QImage> strips(256);
    return strips.Get({quint64(quint32(from)) << 32 | quint32(to), rows}, [&] {
        QImage strip(1, rows, QImage::Format_RGB32);
        for (int row = 0; row < rows; ++row) strip.setPixel(0, row, FromRGB(GradientRow(from, to, row, rows)).rgb());
        return strip;
    });
}

void PaintBlock(QPainter& p, const TPlannerBlock& block, const QRect& r, const QImage& picture)
{
    using TFill = TPlannerBlock::TFill;
    switch (block.Fill) {
    case TFill::Solid: p.fillRect(r, FromRGB(block.Color)); break;
    case TFill::Gradient: p.drawImage(r, GradientStrip(block.Color, block.ColorTo, r.height())); break;
    case TFill::Picture:
        p.setBrushOrigin(r.topLeft());
        p.fillRect(r, QBrush(picture));
        p.setBrushOrigin(0, 0);
        break;
    case TFill::Text: break;
    }
    if (block.Text.isEmpty()) return;
    p.setPen(FromRGB(block.TextColor));
    // The same times and captions are drawn on every planner and every paint.
    const QStaticText& text = KeptStaticText(p.font(), block.Text);
    const int lineHeight = p.fontMetrics().height();
    const QPoint at(r.left() + PlannerTextIndent,
                    block.TextCentred ? r.top() + (r.height() - lineHeight) / 2 : r.top() + PlannerTextTop);
    // A text longer or taller than its block is cut at the block's edges.
    const bool fits = r.contains(QRect(at, text.size().toSize()).adjusted(0, 0, 1, 1));
    if (!fits) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    p.drawStaticText(at, text);
    if (!fits) p.restore();
}

} // namespace

void PaintPlanner(QPainter& p, const TKOBCustomWebPlanner& planner, const QRect& at)
{
    p.save();
    const auto restore = qScopeGuard([&p] { p.restore(); });
    p.setClipRect(at, Qt::IntersectClip);
    QFont font = p.font();
    font.setPixelSize(PlannerFontPixels);
    p.setFont(font);
    const TPlannerLayout layout = LayOutPlanner(planner);
    // Blocks outside what may be drawn cost nothing.
    const QRect clip = p.clipBoundingRect().toAlignedRect();
    for (const TPlannerBlock& block : layout.Blocks) {
        const QRect r = block.Rect.translated(at.topLeft());
        if (r.intersects(clip)) PaintBlock(p, block, r, planner.Background()->Image());
    }
}
