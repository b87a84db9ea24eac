#pragma once
// A control that keeps its picture: Paint runs when the control must be
// painted (first show, resize, Repaint or Invalidate), not on every expose,
// and drawing on its canvas at any time changes the picture and shows.
// Its first paint goes straight into the window's pixels where nothing else
// paints over its place; the picture is taken from there when first needed
// (a drawing call, a move, a hide), or it paints again if something painted
// over it there first.

#include "host/vcl/Canvas.h"
#include "host/vcl/Controls.h"

#include <QImage>

#include <optional>
#include <vector>

class TPaintedControl : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TPaintedControl)

public:
    // Drawing through it shows at the next screen update.
    TCanvas* Canvas();
    // Made at the control's size when first needed, not on every resize.
    const QImage& Picture() const;
    // Paints at once, before returning.
    void Repaint();
    // Paints when the control is next shown on screen.
    void Invalidate();
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    ~TPaintedControl() override;
    TColor Color = clBtnFace;

    // From the widget's paint event: paints if needed; errors are reported.
    void PaintIfNeeded();

protected:
    // Painted again each time it is shown (a page switch), as a control
    // without a picture of its own between paints is.
    void PaintOnEveryShow() { FPaintOnShow = true; }
    class TPictureWidget;
    TPaintedControl(TComponent* owner, TPictureWidget* widget);
    virtual void Paint() = 0;

private:
    class TPaintsOver;
    // Where the first paint went: the window's image (its device and which
    // image it holds: a new one may take the old one's memory), its size then
    // and the control's place in it.
    struct TInWindow {
        const QPaintDevice* Device = nullptr;
        qint64 Image = 0;
        QSize WindowSize;
        QPoint Place;
    };
    void EnsurePicture() const;
    // From a paint event that must paint all of the control: paints into the
    // window's pixels when nothing else can paint there and no picture was
    // kept yet. False, and nothing painted, otherwise.
    bool PaintIntoWindow(QWidget& widget, QPaintDevice* device, QPoint offset, const QRegion& region);
    // The picture of the first paint, from the window while it still shows
    // it there (a control being hidden shows it until the next paint);
    // painted afresh at the next paint when the window no longer does.
    void KeepPictureFromWindow(bool hiding = false) const;
    // The window's pixels no longer hold the first paint: Paint runs again.
    void ForgetWindowPixels() const;
    // Whether the window's image `device` still holds the first paint at the
    // widget's place, as far as its image and the place tell.
    bool WindowStillHolds(const QWidget& widget, QPaintDevice* device) const;
    // From a paint event into `device`: whether the window already shows all
    // the control painted, so that there is nothing to paint.
    bool ShownInWindow(QPaintDevice* device) const;
    // What it shows changed: assistive technology is told when its description did.
    void DescriptionMayHaveChanged();
    // Runs Paint over the whole picture.
    void PaintWhole();
    // What must show again for a change of the area: the area, or it and
    // what changed near it since the last paint.
    QRect Unshown(const QRect& area);

    mutable QImage FPicture;
    mutable TCanvas FCanvas;
    mutable std::optional<TInWindow> FInWindow;
    mutable bool FNeedsPaint = true;
    bool FPaintOnShow = false;
    bool FPainting = false;
    String FToldDescription;
    std::vector<QRect> FUnshown;
};

// Shows the control's picture, asking the control to paint first when it must.
class TPaintedControl::TPictureWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    friend class TPaintedControl;
    TPaintedControl* FControl = nullptr;
};
