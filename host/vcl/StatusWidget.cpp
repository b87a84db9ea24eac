/*
 * Shows one text in a sunken frame, vertically centred and placed at the side where its own script
 * begins; setting a different text schedules the paint that draws it.
 */
#include "host/vcl/StatusWidget.h"

#include <QPainter>
#include <QStyle>

namespace {
// The gap between the panel's edge and the text.
constexpr int Indent = 2;
} // namespace

TStatusWidget::TStatusWidget()
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void TStatusWidget::SetText(const QString& text)
{
    // Setting the same text again costs no repaint.
    if (text == FText) return;
    FText = text;
    update();
}

void TStatusWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    if (FText.isEmpty()) return;
    // The text decides, not the widget's layout direction: visualAlignment turns AlignLeft into
    // AlignRight for right-to-left text, so only one of the two indents below applies.
    const Qt::LayoutDirection direction = FText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment align = QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter);
    QRect r = contentsRect();
    if (align & Qt::AlignLeft) r.setLeft(r.left() + Indent);
    if (align & Qt::AlignRight) r.setRight(r.right() - Indent);
    const int flags = int(align) | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&p, r, flags, palette(), isEnabled(), FText, foregroundRole());
}
