#pragma once
// The form as the designer shows it: the planner where it sits on the form,
// the non-visual components as icons. A click selects (Shift adds or
// removes), a rubber band selects several, dragging moves the selection on
// an 8-pixel grid (Alt: freely), the eight handles of one selected planner
// resize it; Ctrl+arrows move by a pixel, Shift+arrows resize by one. With a
// class armed in the palette, a click places a new component. A
// double-click runs the component editor.

#include "designer/Session.h"
#include "designer/SpatialIndex.h"

#include <QRegion>
#include <QSet>
#include <QWidget>

class QMenu;
class TComponentPalette;

class TFormSurface : public QWidget {
public:
    explicit TFormSurface(TDesignerSession& session, QWidget* parent = nullptr);
    void SetPalette(TComponentPalette* palette) { FPalette = palette; }
    TDesignerSession& Session() const { return FSession; }
    // The topmost component drawn at the point, or null.
    TComponent* ComponentAt(QPoint at) const;
    // Where a component is drawn, in the surface's coordinates.
    QRect BoundsOf(const TComponent* component) const;
    // The eight grab handles of a component, clockwise from the top left.
    std::array<QRect, 8> HandlesOf(const TComponent* component) const;
    // A new component of the class at the surface point, selected.
    void Place(const String& className, QPoint at);
    // The surface takes the form's size (its Width and Height), grown to
    // whatever of its components lies beyond, with its margin round it; told
    // after every change of the form, it brings its index of where
    // components lie up to date.
    void FitToForm();
    // The form's own area, in the surface's coordinates.
    QRect FormArea() const;

    // Asked to select these objects (empty: the form itself).
    std::function<void(const std::vector<TPersistent*>&)> OnSelect;
    // Fills the menu of a right-click, over the component clicked (now
    // selected) or the form.
    std::function<void(QMenu& menu, TComponent* at)> OnContextMenu;
    // Told what the status line should say: the component under the mouse,
    // or where a drag puts the first selected one (form coordinates).
    std::function<void(const String&)> OnStatus;

    static constexpr int Margin = 8;
    static constexpr int Grid = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    enum class TDrag { None, Moving, Resizing, RubberBand };
    void Select(std::vector<TPersistent*> objects);
    // Where the drag would put each selected component, in form coordinates.
    std::vector<std::pair<TComponent*, QRect>> DraggedBounds(QPoint to, bool snap) const;
    int IndexOf(const TComponent* component) const;
    QRect FormBounds(const TComponent* component) const;
    static std::array<QRect, 8> HandlesAround(const QRect& bounds);
    void PaintComponent(QPainter& p, TComponent* component, const QRect& r);
    // The components that show in the exposed area, in form order, each with
    // the part of it (without its handles) that shows.
    std::vector<std::pair<int, QRegion>> ShownParts(const QRegion& exposed,
                                                    const QSet<const TPersistent*>& selected) const;
    void Tell(const String& status);
    void PaintFormArea(QPainter& p, const QRect& exposed) const;

    TDesignerSession& FSession;
    TComponentPalette* FPalette = nullptr;
    TDrag FDrag = TDrag::None;
    QPoint FStart;
    QPoint FNow;
    int FHandle = -1;
    TComponent* FGrabbed = nullptr;
    String FStatus;
    // Where the components lie, so that a paint or a click looks only there.
    mutable TSpatialIndex FIndex;
    const TSpatialIndex& Index() const;
};
