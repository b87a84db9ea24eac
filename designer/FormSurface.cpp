/*
 * Draws the form under design and turns mouse and key events into requests: selections go out
 * through OnSelect, while placing, moving and resizing go to the session's document inside
 * Dispatch. A press picks the kind of drag, moves track it in FNow, and the release turns it into
 * a selection or a SetBounds call; DraggedBounds serves both the painted outline and that call.
 * FIndex finds what lies near a click or a paint, and its positions are the root's component
 * order, so it must follow the form. Form and surface coordinates differ by Margin on both axes.
 */
#include "designer/FormSurface.h"

#include "designer/ComponentIcons.h"
#include "designer/ComponentPalette.h"
#include "designer/DesignRoot.h"
#include "designer/Placement.h"
#include "designer/PlannerPainter.h"
#include "host/design/EditorRegistry.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/Application.h"
#include "host/vcl/Canvas.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>

namespace {
// Odd, so that a handle has a middle pixel to sit on its corner or edge point, with two pixels on
// either side.
constexpr int HandleSize = 5;
// Below an icon its caption shows, as wide as the icon's slot of the row.
constexpr int IconCaptionRoom = 18;
// How far a caption may reach past its icon on either side. The index margins, the caption's
// rectangle and the repaint test in ShownParts all use it and have to agree, or captions are left
// half painted.
constexpr int CaptionSpill = 28;
// Packs a rectangle into a pair that a QSet can hash. The casts through quint32 keep a negative
// coordinate from spreading its sign bits over the other half: x = -1, y = 2 gives 0xFFFFFFFF
// above and 2 below.
std::pair<quint64, quint64> RectKey(const QRect& r)
{
    return {quint64(quint32(r.x())) << 32 | quint32(r.y()), quint64(quint32(r.width())) << 32 | quint32(r.height())};
}
// Rounds to the nearest grid line by adding half a step before the division: 11 becomes 15 / 8 * 8
// = 8, and 12 becomes 16 / 8 * 8 = 16.
int Snap(int value) { return (value + TFormSurface::Grid / 2) / TFormSurface::Grid * TFormSurface::Grid; }
} // namespace

// The session is held by reference and must outlive the surface. Its document needs a root
// already, since FitToForm reads it here.
TFormSurface::TFormSurface(TDesignerSession& session, QWidget* parent)
    : QWidget(parent), FSession(session), FIndex(QMargins(CaptionSpill, 0, CaptionSpill, IconCaptionRoom))
{
    setObjectName(QStringLiteral("FormSurface"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
    FitToForm();
    // Without a focus policy the arrow keys and Escape would not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // For the status line: what the mouse is over.
    setMouseTracking(true);
}

// In form coordinates, without the margin; this is what SetBounds takes, while BoundsOf is for
// painting and hit tests.
QRect TFormSurface::FormBounds(const TComponent* component) const
{
    // Only an icon that was never placed needs its index, which takes a search.
    const bool slotted = !IsVisual(component) && (component->DesignLeft < 0 || component->DesignTop < 0);
    return DesignBounds(component, slotted ? IndexOf(component) : 0);
}

// A component the index does not know gives a negative position, which is raised to 0 so that it
// can still serve as an icon slot.
int TFormSurface::IndexOf(const TComponent* component) const { return std::max(0, Index().IndexOf(component)); }

const TSpatialIndex& TFormSurface::Index() const
{
    // Changes of the form reach FitToForm; a form that came another way is indexed here.
    const TComponent& root = *FSession.Document().Root();
    // FIndex is mutable so that const queries can refresh it here. Code that reads FIndex directly
    // relies on FitToForm or this method having run for the current form.
    if (!FIndex.Follows(root)) FIndex.Refresh(root);
    return FIndex;
}

QRect TFormSurface::BoundsOf(const TComponent* component) const
{
    return FormBounds(component).translated(Margin, Margin);
}

std::array<QRect, 8> TFormSurface::HandlesOf(const TComponent* component) const { return HandlesAround(BoundsOf(component)); }

std::array<QRect, 8> TFormSurface::HandlesAround(const QRect& r)
{
    // The order is a contract: mousePressEvent keeps the position in FHandle, DraggedBounds works
    // out from it which edges move, and paintEvent counts on the even ones being the corners. 0 is
    // the top left, 3 the middle of the right edge, 7 the middle of the left edge.
    const int xs[] = {r.left(), r.center().x(), r.right()}, ys[] = {r.top(), r.center().y(), r.bottom()};
    const QPoint at[8] = {{xs[0], ys[0]}, {xs[1], ys[0]}, {xs[2], ys[0]}, {xs[2], ys[1]},
                          {xs[2], ys[2]}, {xs[1], ys[2]}, {xs[0], ys[2]}, {xs[0], ys[1]}};
    std::array<QRect, 8> handles;
    // Centres the square on its point: around (10, 10) it covers 8 to 12 on both axes.
    for (int i = 0; i < 8; ++i) handles[size_t(i)] = QRect(at[i] - QPoint(HandleSize / 2, HandleSize / 2), QSize(HandleSize, HandleSize));
    return handles;
}

TComponent* TFormSurface::ComponentAt(QPoint at) const
{
    // The index works in form coordinates and answers with a position in the root's component
    // list, negative for empty ground.
    const int index = Index().TopmostAt(at - QPoint(Margin, Margin));
    return index < 0 ? nullptr : FSession.Document().Root()->Components(index);
}

// The surface keeps no selection of its own: it asks through OnSelect and later reads the result
// back from the session. An empty list stands for the form, so callers clear the selection with
// Select({}).
void TFormSurface::Select(std::vector<TPersistent*> objects)
{
    if (objects.empty()) objects.push_back(FSession.Document().Root());
    if (OnSelect) OnSelect(objects);
    update();
}

void TFormSurface::Place(const String& className, QPoint at)
{
    // If AddComponent raises, Select is not reached and the old selection stays.
    Dispatch([&] {
        const QPoint form = at - QPoint(Margin, Margin);
        // The margin comes off before snapping, so the grid counts from the form's corner: a click
        // at (100, 50) is (92, 42) on the form and places at (96, 40).
        TComponent* added = FSession.Document().AddComponent(className, QPoint(Snap(form.x()), Snap(form.y())));
        Select({added});
    });
}

// Empty unless something is being moved or resized, so paintEvent can call it at any time. It
// depends on FDrag, FGrabbed, FHandle and FStart, which must still be set when the release asks
// for the final bounds.
std::vector<std::pair<TComponent*, QRect>> TFormSurface::DraggedBounds(QPoint to, bool snap) const
{
    std::vector<std::pair<TComponent*, QRect>> moved;
    QPoint delta = to - FStart;
    if (FDrag == TDrag::Moving && FGrabbed) {
        // The grabbed component lands on the grid; the others keep their distance to it.
        const QRect grabbed = FormBounds(FGrabbed);
        // Snaps the place the grabbed component would reach, then turns it back into a distance
        // for the whole selection. With its left at 13 and a drag of 6, 19 snaps to 16 and the
        // distance becomes 3, so a neighbour at 30 goes to 33, off the grid.
        if (snap) delta = QPoint(Snap(grabbed.left() + delta.x()), Snap(grabbed.top() + delta.y())) - grabbed.topLeft();
        for (TComponent* c : FSession.SelectedComponents()) moved.emplace_back(c, FormBounds(c).translated(delta));
    } else if (FDrag == TDrag::Resizing && FGrabbed) {
        QRect r = FormBounds(FGrabbed);
        const auto edge = [snap](int v) { return snap ? Snap(v) : v; };
        if (FHandle == 0 || FHandle == 6 || FHandle == 7) r.setLeft(edge(r.left() + delta.x()));
        // QRect's right() is the last pixel inside, so the edge is snapped one past it and then
        // taken back. From left 8 and right 28, a drag of 5 gives 34, snapped to 32, so right
        // becomes 31 and the width 24.
        if (FHandle >= 2 && FHandle <= 4) r.setRight(edge(r.right() + 1 + delta.x()) - 1);
        if (FHandle <= 2) r.setTop(edge(r.top() + delta.y()));
        if (FHandle >= 4 && FHandle <= 6) r.setBottom(edge(r.bottom() + 1 + delta.y()) - 1);
        // An edge dragged past the opposite one leaves a negative size; normalized swaps the two
        // sides.
        moved.emplace_back(FGrabbed, r.normalized());
    }
    return moved;
}

void TFormSurface::PaintComponent(QPainter& p, TComponent* c, const QRect& r)
{
    if (auto* planner = dynamic_cast<TKOBCustomWebPlanner*>(c)) return PaintPlanner(p, *planner, r);
    p.fillRect(r, QColor(255, 255, 255));
    p.setPen(QColor(80, 80, 80));
    // drawRect with a thin pen draws one pixel beyond the right and bottom of its rectangle, hence
    // the smaller one.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawImage(r.adjusted(2, 2, -2, -2), ClassIcon(c->ClassName(), r.width() - 4, devicePixelRatioF()));
    // The caption fits its slot beside the neighbours' and stays on the surface.
    QRect caption(r.left() - CaptionSpill, r.bottom() + 2, r.width() + 2 * CaptionSpill, 16);
    // The inner max keeps the upper limit from falling below 0 on a narrow surface, which
    // std::clamp does not allow. An icon at left 8 would start its caption at -20, so it is moved
    // to 0.
    caption.moveLeft(std::clamp(caption.left(), 0, std::max(0, width() - caption.width())));
    p.drawText(caption, Qt::AlignHCenter, p.fontMetrics().elidedText(c->Name(), Qt::ElideRight, caption.width()));
}

// A root that is no TIWAppForm has no Width and Height to read here and is shown as 640 by 480.
QRect TFormSurface::FormArea() const
{
    const auto* form = dynamic_cast<const TIWAppForm*>(FSession.Document().Root());
    return QRect(Margin, Margin, form ? form->Width : 640, form ? form->Height : 480);
}

void TFormSurface::FitToForm()
{
    // Refreshed first, since the extent below comes from the index.
    FIndex.Refresh(*FSession.Document().Root());
    QRect needed = FormArea();
    // The null test has to come before adjusting: with the caption room added, an empty extent
    // would no longer be null and would count as a real area.
    if (!FIndex.Extent().isNull()) needed |= FIndex.Extent().translated(Margin, Margin).adjusted(0, 0, 0, IconCaptionRoom);
    // A form of 640 by 480 with nothing beyond it runs from 8 to 647 and 487, which makes the
    // surface 656 by 496.
    const QSize size(needed.right() + 1 + Margin, needed.bottom() + 1 + Margin);
    if (size != this->size()) resize(size);
}

void TFormSurface::PaintFormArea(QPainter& p, const QRect& exposed) const
{
    const QRect form = FormArea();
    p.fillRect(exposed, QColor(0xA0, 0xA0, 0xA0));
    // The snap grid: a dot every grid step, as classic designers show it; one
    // tile of it, repeated from the form's corner.
    static const QImage tile = [] {
        QImage t(Grid, Grid, QImage::Format_RGB32);
        t.fill(QColor(240, 240, 240));
        t.setPixel(0, 0, qRgb(0x90, 0x90, 0x90));
        return t;
    }();
    // A pattern brush repeats from the painter's origin by default; moved to the form's corner,
    // the dots fall on the positions Snap gives.
    p.setBrushOrigin(form.topLeft());
    p.fillRect(form & exposed, QBrush(tile));
    p.setBrushOrigin(0, 0);
    p.setPen(QColor(0x40, 0x40, 0x40));
    // Widened by a pixel at the top left, and by drawRect itself at the bottom right, the frame
    // lies just outside the form.
    p.drawRect(form.adjusted(-1, -1, 0, 0));
}

std::vector<std::pair<int, QRegion>> TFormSurface::ShownParts(const QRegion& exposed,
                                                                const QSet<const TPersistent*>& selected) const
{
    const TComponent* root = FSession.Document().Root();
    const QRect area = exposed.boundingRect().translated(-Margin, -Margin);
    // Index() brings the index up to date, so the plain uses of FIndex below see the same form.
    std::vector<int> near = Index().Showing(area);
    // Selected components draw their handles round them too.
    const int reach = CaptionSpill + HandleSize;
    for (const TPersistent* object : selected) {
        const int i = FIndex.IndexOf(dynamic_cast<const TComponent*>(object));
        if (i >= 0 && FIndex.BoundsOf(i).adjusted(-reach, -HandleSize, reach, IconCaptionRoom + HandleSize).intersects(area))
            near.push_back(i);
    }
    // A selected component may have been found by the area as well. Sorting puts the duplicates
    // side by side for unique and gives the form's order, which is the painting order.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    // From the top down: what later planners, which are opaque, cover of each.
    QRegion covered;
    QSet<std::pair<quint64, quint64>> opaque;
    std::vector<std::pair<int, QRegion>> shown;
    for (auto at = near.rbegin(); at != near.rend(); ++at) {
        const int i = *at;
        const QRect r = FIndex.BoundsOf(i).translated(Margin, Margin);
        // What it draws: a planner its rectangle, an icon its caption below
        // too, and a selected one its handles round that.
        const QRect body = FIndex.IsVisual(i) ? r : r.adjusted(-CaptionSpill, 0, CaptionSpill, IconCaptionRoom);
        const bool withHandles = selected.contains(root->Components(i));
        const QRect drawn = withHandles ? body.adjusted(-HandleSize, -HandleSize, HandleSize, HandleSize) : body;
        // One outside the exposed region can be left out of the covered area too, as the results
        // are cut to that region anyway.
        if (!exposed.intersects(drawn)) continue;
        // Most often a planner just where it is hides it; only else is the union asked.
        const auto showing = [&](const QRect& part) {
            return opaque.contains(RectKey(part)) ? QRegion() : (QRegion(part) - covered) & exposed;
        };
        QRegion bodyShows = showing(body);
        // A selected component under others may show no more than its handles.
        if (bodyShows.isEmpty() && (!withHandles || showing(drawn).isEmpty())) continue;
        shown.push_back({i, std::move(bodyShows)});
        // Added only after the component's own test, or it would hide itself. Of two opaque
        // planners with the same rectangle, the later one is met first and the earlier one then
        // finds its key in the set.
        if (FIndex.IsOpaque(i)) {
            covered += r;
            opaque.insert(RectKey(r));
        }
    }
    // Collected from the top down, but painted from the bottom up.
    std::reverse(shown.begin(), shown.end());
    return shown;
}

void TFormSurface::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    PaintFormArea(p, event->rect());
    TComponent* root = FSession.Document().Root();
    const std::vector<TPersistent*>& selection = FSession.Inspector().Selection();
    const QSet<const TPersistent*> selected(selection.begin(), selection.end());
    const bool single = selection.size() == 1;
    for (const auto& [index, bodyShows] : ShownParts(event->region(), selected)) {
        TComponent* c = root->Components(index);
        const QRect r = FIndex.BoundsOf(index).translated(Margin, Margin);
        // Only what shows of it is drawn: later planners cover the rest.
        if (!bodyShows.isEmpty()) {
            p.save();
            p.setClipRegion(bodyShows);
            PaintComponent(p, c, r);
            p.restore();
        }
        // Handles are drawn after the clip is restored, because they reach outside the body and
        // may show where the body does not.
        if (!selected.contains(c)) continue;
        // One selected component shows its handles, several their corners;
        // filled while the surface has the keyboard, hollow while it has not.
        if (hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(single ? QColor::fromRgb(TCanvas::ToRgb32(clHighlight)) : QColor(128, 128, 128));
        } else {
            p.setPen(QColor(128, 128, 128));
            p.setBrush(QColor(255, 255, 255));
        }
        const std::array<QRect, 8> handles = HandlesAround(r);
        // A step of 1 draws all eight handles; a step of 2 draws 0, 2, 4 and 6, the corners.
        for (size_t h = 0; h < handles.size(); h += single && IsVisual(c) ? 1 : 2) p.drawRect(handles[h]);
        // Otherwise the rubber band and drag outlines below would be filled with the handle
        // colour.
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
    if (FDrag == TDrag::RubberBand) p.drawRect(QRect(FStart, FNow).normalized());
    for (const auto& [c, r] : DraggedBounds(FNow, true)) p.drawRect(r.translated(Margin, Margin).adjusted(0, 0, -1, -1));
}

void TFormSurface::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // Both points start equal, so a press without movement counts as no move on release.
    FStart = FNow = at;
    if (FPalette && !FPalette->Armed().isEmpty()) {
        // The name is copied before Disarm because Place still needs it; disarming makes one click
        // place one component.
        const String className = FPalette->Armed();
        FPalette->Disarm();
        return Place(className, at);
    }
    const std::vector<TComponent*> selected = FSession.SelectedComponents();
    if (selected.size() == 1 && IsVisual(selected.front())) {
        // Handles are tried before components, since they stick out over whatever lies beside the
        // selected one. A pixel more on each side makes them easier to hit.
        const std::array<QRect, 8> handles = HandlesOf(selected.front());
        for (int h = 0; h < 8; ++h)
            if (handles[size_t(h)].adjusted(-1, -1, 1, 1).contains(at)) {
                FDrag = TDrag::Resizing;
                FHandle = h;
                FGrabbed = selected.front();
                return;
            }
    }
    TComponent* hit = ComponentAt(at);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    std::vector<TPersistent*> selection(selected.begin(), selected.end());
    if (!hit) {
        FDrag = TDrag::RubberBand;
        if (!shift) Select({});
        return;
    }
    const auto found = std::find(selection.begin(), selection.end(), hit);
    // A Shift+click toggles the component and returns before a drag is set, so it cannot start a
    // move.
    if (shift) {
        if (found != selection.end()) selection.erase(found);
        else selection.push_back(hit);
        return Select(selection);
    }
    // A press on a component already selected leaves the selection alone, so that several can be
    // dragged together.
    if (found == selection.end()) Select({hit});
    FDrag = TDrag::Moving;
    FGrabbed = hit;
}

void TFormSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (FDrag == TDrag::None) {
        const TComponent* over = ComponentAt(event->position().toPoint());
        // An empty text clears the status line over empty ground.
        Tell(over ? QStringLiteral("%1: %2").arg(over->Name(), over->ClassName()) : String());
        return;
    }
    FNow = event->position().toPoint();
    update();
    const auto dragged = DraggedBounds(FNow, !(event->modifiers() & Qt::AltModifier));
    if (!dragged.empty()) {
        const QRect r = dragged.front().second;
        Tell(QStringLiteral("%1: Left %2, Top %3, Width %4, Height %5")
                 .arg(dragged.front().first->Name())
                 .arg(r.left())
                 .arg(r.top())
                 .arg(r.width())
                 .arg(r.height()));
    }
}

void TFormSurface::Tell(const String& status)
{
    // exchange stores the new text and returns the old one, so OnStatus hears of changes and not
    // of every mouse move.
    if (status == std::exchange(FStatus, status)) return;
    if (OnStatus) OnStatus(status);
}

void TFormSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (FDrag == TDrag::None) return;
    FNow = event->position().toPoint();
    const TDrag drag = FDrag;
    if (drag == TDrag::RubberBand) {
        FDrag = TDrag::None;
        // Normalized, as the band may be drawn in any direction. Touching it is enough to be
        // selected; a component need not lie inside.
        const QRect band = QRect(FStart, FNow).normalized();
        std::vector<TPersistent*> selection;
        if (event->modifiers() & Qt::ShiftModifier)
            for (TComponent* c : FSession.SelectedComponents()) selection.push_back(c);
        TComponent* root = FSession.Document().Root();
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (DesignBounds(root->Components(i), i).translated(Margin, Margin).intersects(band) &&
                std::find(selection.begin(), selection.end(), root->Components(i)) == selection.end())
                selection.push_back(root->Components(i));
        return Select(selection);
    }
    const bool moved = (FNow - FStart).manhattanLength() > 0;
    // Worked out before the drag state is cleared, which DraggedBounds reads. The state is cleared
    // before SetBounds, so a repaint caused by the change shows no drag outline.
    const auto bounds = DraggedBounds(FNow, !(event->modifiers() & Qt::AltModifier));
    FDrag = TDrag::None;
    FGrabbed = nullptr;
    if (moved) Dispatch([&] { FSession.Document().SetBounds(bounds); });
    update();
}

void TFormSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    TComponent* component = ComponentAt(event->position().toPoint());
    // The release that follows a double-click then finds no drag to finish.
    FDrag = TDrag::None;
    if (!component) return;
    Dispatch([&] {
        const std::unique_ptr<TComponentEditor> editor = CreateComponentEditor(component, &FSession.Document());
        // Declared after the editor, so it ends before the editor is freed, also when Edit raises.
        const TDesignerSession::TEditorCall call(FSession);
        editor->Edit();
    });
}

void TFormSurface::contextMenuEvent(QContextMenuEvent* event)
{
    TComponent* at = ComponentAt(event->pos());
    const std::vector<TComponent*> selected = FSession.SelectedComponents();
    // A right-click on a component outside the selection selects it first, as designers do.
    if (at && std::find(selected.begin(), selected.end(), at) == selected.end()) Select({at});
    // The selection has already followed the click by now, even with no menu to show. On empty
    // ground the selection stays and the handler gets null.
    if (!OnContextMenu) return;
    QMenu menu(this);
    OnContextMenu(menu, at);
    menu.exec(event->globalPos());
}

void TFormSurface::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier, shift = event->modifiers() & Qt::ShiftModifier;
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    case Qt::Key_Escape: return Select({});
    default: return QWidget::keyPressEvent(event);
    }
    // Plain arrows are left to the base class.
    if (!ctrl && !shift) return QWidget::keyPressEvent(event);
    std::vector<std::pair<TComponent*, QRect>> bounds;
    for (TComponent* c : FSession.SelectedComponents()) {
        QRect r = FormBounds(c);
        // Ctrl wins when both keys are down. Shift+Right adds a pixel of width and Shift+Up takes
        // one of height; icons have no size to change and are skipped.
        if (ctrl) r.translate(step);
        else if (IsVisual(c)) r.setSize(r.size() + QSize(step.x(), step.y()));
        else continue;
        bounds.emplace_back(c, r);
    }
    // One call for all the components, so a key press is one undo step.
    Dispatch([&] { FSession.Document().SetBounds(bounds); });
}
