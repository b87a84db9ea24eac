/*
 * Publishes OnPaint as an event of the paint box class and calls its handler from Paint, which
 * draws nothing without one.
 */
#include "host/vcl/ExtCtrls.h"

namespace {
void PublishPaintBox(TMetaClass& meta) { meta.Publish(PublishedEvent("OnPaint", &TPaintBox::OnPaint)); }
} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TPaintBox, TPaintedControl, &PublishPaintBox)

TPaintBox::TPaintBox(TComponent* owner) : TPaintedControl(owner, new TPictureWidget)
{
    ConsumeMouse();
    PaintOnEveryShow();
}

void TPaintBox::Paint()
{
    if (OnPaint) OnPaint(this);
}
