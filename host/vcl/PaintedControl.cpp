#include "host/vcl/PaintedControl.h"

#include "host/vcl/Accessibility.h"
#include "host/vcl/Application.h"
#include "host/vcl/WindowPixels.h"

#include <QPaintEvent>
#include <QPainter>

ZYRPLAN_IMPLEMENT_CLASS(TPaintedControl, TWinControl, nullptr)

void TPaintedControl::TPictureWidget::paintEvent(QPaintEvent* event)
{
    if (!FControl) return;
    FControl->FUnshown.clear();
    FControl->PaintIfNeeded();
    const QImage& picture = FControl->Picture();
    QPoint offset;
    QPaintDevice* window = redirected(&offset);
    if (CopyIntoWindowPixels(window, offset, picture, QPoint(), event->region())) return;
    const qreal scale = picture.devicePixelRatio();
    QPainter p(this);
    // Piece by piece: the old and the new cross far apart are two small
    // copies, not one of the field between them, each clipped to its own
    // rectangle (a copy under a clip of many pieces goes span by span).
    const QRegion& region = event->region();
    for (const QRect& exposed : region) {
        if (region.rectCount() > 1) p.setClipRect(exposed);
        p.drawImage(QRectF(exposed), picture,
                    QRectF(exposed.x() * scale, exposed.y() * scale, exposed.width() * scale, exposed.height() * scale));
    }
}

void TPaintedControl::TPictureWidget::showEvent(QShowEvent*)
{
    if (FControl && FControl->FPaintOnShow) FControl->FNeedsPaint = true;
}

TPaintedControl::TPaintedControl(TComponent* owner, TPictureWidget* widget)
    : TWinControl(owner, widget), FPicture(1, 1, QImage::Format_RGB32), FCanvas(FPicture)
{
    widget->FControl = this;
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    // What a handler draws shows where it drew, at the next screen update.
    FCanvas.SetChangeHandler([this](const QRect& area) {
        if (FPainting) return;
        if (Handle()) Handle()->update(Unshown(area));
        DescriptionMayHaveChanged();
    });
    SetBounds(Left(), Top(), Width(), Height());
}

QRect TPaintedControl::Unshown(const QRect& area)
{
    // Pieces near each other (the lines of a cross, the old cross and the
    // new) show as one rectangle: a few thousand pixels copy faster than a
    // screen region of many pieces is kept and painted.
    constexpr qint64 MergedArea = 64 * 64;
    for (QRect& unshown : FUnshown) {
        const QRect merged = unshown | area;
        if (qint64(merged.width()) * merged.height() <= MergedArea) return unshown = merged;
    }
    // A control that is not painted (hidden) keeps no more than a few.
    if (FUnshown.size() == 8) FUnshown.clear();
    FUnshown.push_back(area);
    return area;
}

void TPaintedControl::EnsurePicture() const
{
    // Made at the screen's device pixel ratio, so that text drawn on it is
    // sharp (drawing on the canvas asks for the picture on each call).
    const qreal scale = Handle() ? WindowScale(*Handle()) : 1;
    const QSize size(std::max(1, Width()), std::max(1, Height()));
    const QSize device = scale == 1 ? size : (QSizeF(size) * scale).toSize();
    if (FPicture.size() == device && FPicture.devicePixelRatio() == scale) return;
    FPicture = QImage(device, QImage::Format_RGB32);
    FPicture.setDevicePixelRatio(scale);
    FPicture.fill(TCanvas::ToRgb32(Color));
}

const QImage& TPaintedControl::Picture() const
{
    EnsurePicture();
    return FPicture;
}

TCanvas* TPaintedControl::Canvas()
{
    EnsurePicture();
    return &FCanvas;
}

void TPaintedControl::PaintWhole()
{
    FNeedsPaint = false;
    EnsurePicture();
    // A whole paint shows whole: no need to gather what each call drew.
    const bool outer = FPainting;
    FPainting = true;
    try {
        Paint();
    } catch (...) {
        FPainting = outer;
        throw;
    }
    FPainting = outer;
    if (!outer) DescriptionMayHaveChanged();
}

void TPaintedControl::DescriptionMayHaveChanged()
{
    if (!AssistiveTechnologyListens() || !AccessibleDescription) return;
    String description = AccessibleDescription();
    if (description == FToldDescription) return;
    FToldDescription = std::move(description);
    NotifyDescriptionChanged(*this);
}

void TPaintedControl::Repaint()
{
    PaintWhole();
    if (Handle()) Handle()->update();
}

void TPaintedControl::Invalidate()
{
    FNeedsPaint = true;
    if (Handle()) Handle()->update();
}

void TPaintedControl::PaintIfNeeded()
{
    if (FNeedsPaint) Dispatch([this] { PaintWhole(); });
}

void TPaintedControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    const bool resized = width != Width() || height != Height();
    TWinControl::SetBounds(left, top, width, height);
    // The picture follows at the next paint, at the size the control has then.
    if (resized) Invalidate();
}
