#include "designer/PlannerPainter.h"

#include "host/runtime/PlannerLayout.h"

#include <QScopeGuard>

namespace {

QColor FromRGB(TColor rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

void PaintBlock(QPainter& p, const TPlannerBlock& block, const QRect& r, const QImage& picture)
{
    using TFill = TPlannerBlock::TFill;
    switch (block.Fill) {
    case TFill::Solid: p.fillRect(r, FromRGB(block.Color)); break;
    case TFill::Gradient:
        for (int row = 0; row < r.height(); ++row)
            p.fillRect(QRect(r.left(), r.top() + row, r.width(), 1),
                       FromRGB(GradientRow(block.Color, block.ColorTo, row, r.height())));
        break;
    case TFill::Picture:
        p.setBrushOrigin(r.topLeft());
        p.fillRect(r, QBrush(picture));
        p.setBrushOrigin(0, 0);
        break;
    case TFill::Text: break;
    }
    if (block.Text.isEmpty()) return;
    p.setPen(FromRGB(block.TextColor));
    const QRect text = block.TextCentred ? r.adjusted(PlannerTextIndent, 0, 0, 0)
                                         : r.adjusted(PlannerTextIndent, PlannerTextTop, 0, 0);
    p.drawText(text, Qt::AlignLeft | (block.TextCentred ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextSingleLine,
               block.Text);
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
    for (const TPlannerBlock& block : layout.Blocks)
        PaintBlock(p, block, block.Rect.translated(at.topLeft()), planner.Background()->Image());
}
