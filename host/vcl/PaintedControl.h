#pragma once
// A control that keeps its picture: Paint runs when the control must be
// painted (first show, resize, Repaint or Invalidate), not on every expose,
// and drawing on its canvas at any time changes the picture and shows.

#include "host/vcl/Canvas.h"
#include "host/vcl/Controls.h"

#include <QImage>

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
    void EnsurePicture() const;
    // What it shows changed: assistive technology is told when its description did.
    void DescriptionMayHaveChanged();
    // Runs Paint over the whole picture.
    void PaintWhole();
    // What must show again for a change of the area: the area, or it and
    // what changed near it since the last paint.
    QRect Unshown(const QRect& area);

    mutable QImage FPicture;
    mutable TCanvas FCanvas;
    bool FNeedsPaint = true;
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

private:
    friend class TPaintedControl;
    TPaintedControl* FControl = nullptr;
};
