#include "host/vcl/PaintedControl.h"

#include "host/vcl/Accessibility.h"
#include "host/vcl/Application.h"
#include "host/vcl/WindowPixels.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

ZYRPLAN_IMPLEMENT_CLASS(TPaintedControl, TWinControl, nullptr)

// Watches every widget's paint while some painted control's first paint
// lives only in its window's pixels: one that falls on such a control's
// place paints over what it painted there.
class TPaintedControl::TPaintsOver : public QObject {
public:
    static TPaintsOver& Watch()
    {
        static TPaintsOver* const watch = new TPaintsOver;
        return *watch;
    }
    void Add(TPaintedControl* control)
    {
        if (FControls.empty()) qApp->installEventFilter(this);
        FControls.push_back(control);
    }
    void Remove(const TPaintedControl* control)
    {
        const auto it = std::find(FControls.begin(), FControls.end(), control);
        if (it == FControls.end()) return;
        FControls.erase(it);
        // A form freed after the application has nothing left to tell.
        if (FControls.empty() && qApp) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const auto* painting = static_cast<const QWidget*>(watched);
        const QRegion& region = static_cast<const QPaintEvent*>(event)->region();
        const QWidget* const window = painting->window();
        std::optional<QPoint> at;
        // Backwards: a control painted over leaves the list.
        for (size_t i = FControls.size(); i-- > 0;) {
            TPaintedControl* const control = FControls[i];
            const QWidget* const widget = control->Handle();
            // Its own paint, or a widget of another window.
            if (!widget || painting == widget || window != widget->window()) continue;
            if (!at) at = painting->mapTo(window, QPoint());
            const QRect place = QRect(control->FInWindow->Place, widget->size()).translated(-*at);
            if (region.intersects(place)) control->ForgetWindowPixels();
        }
        return false;
    }

private:
    std::vector<TPaintedControl*> FControls;
};

void TPaintedControl::TPictureWidget::paintEvent(QPaintEvent* event)
{
    if (!FControl) return;
    FControl->FUnshown.clear();
    QPoint offset;
    QPaintDevice* window = redirected(&offset);
    if (FControl->ShownInWindow(window)) return;
    if (FControl->PaintIntoWindow(*this, window, offset, event->region())) return;
    FControl->PaintIfNeeded();
    const QImage& picture = FControl->Picture();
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

void TPaintedControl::TPictureWidget::hideEvent(QHideEvent*)
{
    // What shows in its place next paints over the window's pixels; a
    // window that closes leaves them as they are.
    if (FControl && window()->isVisible()) FControl->KeepPictureFromWindow(true);
}

TPaintedControl::TPaintedControl(TComponent* owner, TPictureWidget* widget)
    : TWinControl(owner, widget), FCanvas(FPicture)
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

bool TPaintedControl::PaintIntoWindow(QWidget& widget, QPaintDevice* device, QPoint offset, const QRegion& region)
{
    // Later paints go over what the picture holds, which Paint may leave.
    if (!FNeedsPaint || !FPicture.isNull() || FInWindow) return false;
    QImage* const window = WritableWindowPixels(device);
    const QRect place = widget.rect().translated(-offset);
    if (!window || WindowScale(widget) != 1 || !window->rect().contains(place) ||
        !(QRegion(widget.rect()) - region).isEmpty() || !NothingOver(widget))
        return false;
    // The picture, for this paint, is the window's pixels at the place.
    FPicture = QImage(window->bits() + place.top() * window->bytesPerLine() + place.left() * 4, place.width(),
                      place.height(), window->bytesPerLine(), QImage::Format_RGB32);
    FPicture.fill(TCanvas::ToRgb32(Color));
    PaintIfNeeded();
    FPicture = QImage();
    FInWindow = TInWindow{device, window->cacheKey() >> 32, window->size(), place.topLeft()};
    TPaintsOver::Watch().Add(this);
    return true;
}

void TPaintedControl::ForgetWindowPixels() const
{
    if (!FInWindow) return;
    FInWindow.reset();
    TPaintsOver::Watch().Remove(this);
    FNeedsPaint = true;
}

bool TPaintedControl::WindowStillHolds(const QWidget& widget, QPaintDevice* device) const
{
    const QImage* const window = WritableWindowPixels(device);
    return FInWindow && window && device == FInWindow->Device && window->cacheKey() >> 32 == FInWindow->Image &&
           window->size() == FInWindow->WindowSize && widget.mapTo(widget.window(), QPoint()) == FInWindow->Place;
}

bool TPaintedControl::ShownInWindow(QPaintDevice* device) const
{
    // Painting elsewhere (a grab) or painting anew: from the picture.
    if (!FInWindow || FNeedsPaint || device != FInWindow->Device) return false;
    // Nothing painted over it there (the watch would have said so).
    if (WindowStillHolds(*Handle(), device)) return true;
    ForgetWindowPixels();
    return false;
}

void TPaintedControl::KeepPictureFromWindow(bool hiding) const
{
    if (!FInWindow) return;
    const bool needed = FNeedsPaint;
    QWidget* const widget = Handle();
    if (!widget) return ForgetWindowPixels();
    QBackingStore* const store = widget->window()->backingStore();
    QPaintDevice* const device = store ? store->paintDevice() : nullptr;
    const QPoint place = FInWindow->Place;
    if ((hiding || widget->isVisible()) && WindowStillHolds(*widget, device))
        FPicture = CopyOutOfWindowPixels(device, -place, widget->rect(), widget->rect());
    ForgetWindowPixels();
    if (!FPicture.isNull()) {
        FNeedsPaint = needed;
        return;
    }
    // The window no longer holds it there: Paint runs at the next paint, as
    // for a first show (not now: this may be a handler's drawing call, or the
    // form going away).
    if (widget->isVisible()) widget->update();
}

TPaintedControl::~TPaintedControl()
{
    TPaintsOver::Watch().Remove(this);
    // A widget that goes after the control: what it is told then is not the control's.
    if (Handle()) static_cast<TPictureWidget*>(Handle())->FControl = nullptr;
}

void TPaintedControl::EnsurePicture() const
{
    KeepPictureFromWindow();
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
    // Its place in the window's pixels is about to change; a new size
    // paints afresh anyway.
    if (resized)
        ForgetWindowPixels();
    else if (left != Left() || top != Top())
        KeepPictureFromWindow();
    TWinControl::SetBounds(left, top, width, height);
    // The picture follows at the next paint, at the size the control has then.
    if (resized) Invalidate();
}
