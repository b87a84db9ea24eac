/*
 * Ties controls to Qt widgets and lets controls without one live on their parent's surface. An
 * event filter on each control's widget turns presses, moves and resizes into calls on the
 * control. FBounds is the control's own record of its place; a change of size runs through
 * ClientResized to the ParentResized of each child, which applies Align or Anchors and may go on
 * down the tree. Widgetless controls are painted by the parent from TClientWidget's paint event,
 * in list order, with pictures of repeated looks kept. A child's FParent and the parent's
 * FControls have to agree.
 */
#include "host/vcl/Controls.h"

#include "host/vcl/Accessibility.h"
#include "host/vcl/Application.h"
#include "host/vcl/BoundedCache.h"
#include "host/vcl/ClassicStyle.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <climits>

namespace {

// The body makes no use of Event, but the parameter gives each event type its own static. A plain
// function would hand every caller the name it was first called with.
template <class Event> PTypeInfo EventTypeNamed(const char* name)
{
    static const TTypeInfo info{QString::fromLatin1(name), TTypeKind::tkMethod};
    return &info;
}

// Turns the widget's Qt events into the control's events.
class ControlEvents : public QObject {
public:
    // Owned by the widget it watches.
    ControlEvents(QWidget* widget, TControl* control) : QObject(widget), FControl(control) {}
    TControl* Control() const { return FControl; }
    void SetConsumeMouse() { FConsumeMouse = true; }

protected:
    // Returning true keeps the event from the widget. A graphic control under the point takes the
    // mouse first; otherwise the control's own handler runs and FConsumeMouse decides whether the
    // widget sees the event too.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* e = static_cast<QMouseEvent*>(event);
            const QPoint at = e->position().toPoint();
            // A press or move passed up from a child is not over this control's own surface.
            if (widget->childAt(at)) return false;
            if (TControl* graphic = GraphicControlAt(at)) {
                // The point becomes relative to the graphic control: a press at (35, 28) on one
                // placed at (30, 20) arrives as (5, 8).
                graphic->HandleMouseDown(e->button(), e->modifiers(), e->buttons(), at - Origin(graphic));
                return true;
            }
            FControl->HandleMouseDown(e->button(), e->modifiers(), e->buttons(), at);
            return FConsumeMouse;
        }
        case QEvent::MouseMove: {
            const auto* e = static_cast<QMouseEvent*>(event);
            const QPoint at = e->position().toPoint();
            if (widget->childAt(at)) return false;
            if (TControl* graphic = GraphicControlAt(at)) {
                graphic->HandleMouseMove(e->modifiers(), e->buttons(), at - Origin(graphic));
                return true;
            }
            FControl->HandleMouseMove(e->modifiers(), e->buttons(), at);
            // A drag step shows at once, as one paint of all it changed,
            // not after another turn of the event loop.
            if (e->buttons() != Qt::NoButton) QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
            return FConsumeMouse;
        }
        // These raise no event of the control; they are only kept from the widget when it consumes
        // the mouse or a graphic control lies at the point.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return FConsumeMouse || GraphicControlAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        case QEvent::Resize:
            // Sizes set by code are handled in SetBounds; this is a user's or a layout's resize.
            FControl->WidgetResized(static_cast<QResizeEvent*>(event)->size());
            return false;
        default: return false;
        }
    }

private:
    // Graphic controls take the mouse over them, as passive controls do.
    TControl* GraphicControlAt(QPoint at) const
    {
        // Asked at each event and not once in the constructor: the filter is made while TControl
        // is being constructed, when the object is not yet a TWinControl and the cast would give
        // null.
        const auto* container = dynamic_cast<const TWinControl*>(FControl);
        return container ? container->GraphicControlAt(at) : nullptr;
    }
    static QPoint Origin(const TControl* control) { return {control->Left(), control->Top()}; }

    TControl* FControl;
    bool FConsumeMouse = false;
};

void PublishControl(TMetaClass& meta)
{
    using C = TControl;
    meta.Publish(PublishedOrd("Left", TypeInfoInteger(), &C::Left, &C::SetLeft));
    meta.Publish(PublishedOrd("Top", TypeInfoInteger(), &C::Top, &C::SetTop));
    meta.Publish(PublishedOrd("Width", TypeInfoInteger(), &C::Width, &C::SetWidth));
    meta.Publish(PublishedOrd("Height", TypeInfoInteger(), &C::Height, &C::SetHeight));
    meta.Publish(PublishedOrd("Align", TypeInfoTAlign(), &C::Align, &C::SetAlign));
    meta.Publish(PublishedOrd("Anchors", TypeInfoTAnchors(), &C::Anchors, &C::SetAnchors));
    meta.Publish(PublishedOrd("Enabled", TypeInfoBoolean(), &C::Enabled, &C::SetEnabled));
    meta.Publish(PublishedOrd("TabOrder", TypeInfoInteger(), &C::TabOrder, &C::SetTabOrder));
    meta.Publish(PublishedOrd("Visible", TypeInfoBoolean(), &C::Visible, &C::SetVisible));
    meta.Publish(PublishedEvent("OnMouseDown", &C::OnMouseDown));
    meta.Publish(PublishedEvent("OnMouseMove", &C::OnMouseMove));
}

} // namespace

PTypeInfo TypeInfoTNotifyEvent() { return EventTypeNamed<TNotifyEvent>("TNotifyEvent"); }
PTypeInfo TypeInfoTMouseEvent() { return EventTypeNamed<TMouseEvent>("TMouseEvent"); }
PTypeInfo TypeInfoTMouseMoveEvent() { return EventTypeNamed<TMouseMoveEvent>("TMouseMoveEvent"); }

PTypeInfo TypeInfoTAnchors()
{
    static const TTypeInfo info{QStringLiteral("TAnchors"), TTypeKind::tkSet, nullptr,
                                {QStringLiteral("akLeft"), QStringLiteral("akTop"), QStringLiteral("akRight"),
                                 QStringLiteral("akBottom")}};
    return &info;
}

PTypeInfo TypeInfoTAlign()
{
    static const TTypeInfo info{QStringLiteral("TAlign"), TTypeKind::tkEnumeration, nullptr,
                                {QStringLiteral("alNone"), QStringLiteral("alTop"), QStringLiteral("alBottom"),
                                 QStringLiteral("alLeft"), QStringLiteral("alRight"), QStringLiteral("alClient")}};
    return &info;
}

TControl* ControlOfWidget(const QWidget* widget)
{
    if (!widget) return nullptr;
    // The filter is a child of the widget it watches, and that is the link from a widget back to
    // its control. A widget without such a child gives null.
    for (const QObject* child : widget->children())
        if (const auto* events = dynamic_cast<const ControlEvents*>(child)) return events->Control();
    return nullptr;
}

TControl* FocusedControl()
{
    // The focus may be in an inner widget that has no control of its own, so the search climbs to
    // the nearest one that has. It ends at the window, so that a dialog does not report a control
    // of the window it belongs to.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (TControl* control = ControlOfWidget(w)) return control;
    return nullptr;
}

// The result is a set of bits: Ctrl with the left button held gives ssCtrl | ssLeft. On a press,
// Qt already counts the pressed button among those held.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons held)
{
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (held & Qt::LeftButton) s |= ssLeft;
    if (held & Qt::RightButton) s |= ssRight;
    if (held & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

ZYRPLAN_IMPLEMENT_CLASS(TControl, TComponent, &PublishControl)
ZYRPLAN_IMPLEMENT_CLASS(TWinControl, TControl, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TGraphicControl, TControl, nullptr)

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), FWidget(widget)
{
    InstallControlAccessibility();
    // A control without a widget needs no filter: its parent paints it and passes the mouse on to
    // it.
    if (!widget) return;
    widget->installEventFilter(new ControlEvents(widget, this));
    // Without tracking, Qt reports moves only while a button is held, and OnMouseMove would miss
    // the rest.
    widget->setMouseTracking(true);
    UseClassicStyle(widget);
    // Held as edges, not as a size: a widget at (10, 5) of 100 by 30 gives 10, 5, 110, 35.
    FBounds = {widget->x(), widget->y(), widget->x() + widget->width(), widget->y() + widget->height()};
}

TControl::~TControl()
{
    if (FParent) {
        // Has to come while FParent and the bounds still tell which area to paint again.
        InvalidateInParent();
        std::erase(FParent->FControls, this);
    }
    // A widget Qt has not deleted with its parent goes with the control.
    delete FWidget.data();
}

// Runs before ~TControl deletes the widget and before ~TComponent frees the owned components. With
// FParent cleared, a child destroyed later does not reach into the FControls of a parent that is
// gone.
TWinControl::~TWinControl()
{
    // Children that outlive this control lose their widgets with it.
    for (TControl* c : FControls) c->FParent = nullptr;
}

void TControl::InvalidateInParent() const
{
    // Only a visible control without a widget needs this; Qt repaints widgets by itself. The
    // rectangle is in the coordinates of the parent's client widget.
    if (FWidget || !FParent || !FVisible) return;
    if (QWidget* client = FParent->ClientWidget()) client->update(Left(), Top(), Width(), Height());
}

// For controls with a widget, after the TControl constructor has installed the filter that this
// switches over.
void TControl::ConsumeMouse()
{
    for (QObject* child : FWidget->children())
        if (auto* events = dynamic_cast<ControlEvents*>(child)) events->SetConsumeMouse();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent) return;
    if (FParent) {
        InvalidateInParent();
        // The child leaves the old list before ReleaseChild and enters the new one before
        // AdoptChild, so that both hooks find the lists as they will stay.
        std::erase(FParent->FControls, this);
        FParent->ReleaseChild(this);
    }
    FParent = parent;
    if (FParent) {
        FParent->FControls.push_back(this);
        FParent->AdoptChild(this);
    } else if (FWidget) {
        // In Qt a widget without a parent is a window of its own, so it must not stay shown.
        FWidget->hide();
        FWidget->setParent(nullptr);
    }
}

void TWinControl::AdoptChild(TControl* child)
{
    if (!child->Handle()) {
        child->InvalidateInParent();
        return;
    }
    // Qt hides a widget that changes its parent and moves it to the new parent's corner. Geometry
    // and visibility are therefore set again, visibility last so that it appears in its right
    // place.
    child->Handle()->setParent(ClientWidget());
    child->Handle()->setGeometry(child->Left(), child->Top(), child->Width(), child->Height());
    child->Handle()->setVisible(child->Visible());
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    const int32_t oldWidth = Width(), oldHeight = Height();
    // A negative size counts as 0. The bounds are stored before the widget is moved, so the resize
    // event that follows finds the size already known and WidgetResized does not lay out the
    // children a second time.
    FBounds = {left, top, left + std::max(0, width), top + std::max(0, height)};
    if (FWidget) FWidget->setGeometry(left, top, Width(), Height());
    if (auto* win = dynamic_cast<TWinControl*>(this); win && (oldWidth != Width() || oldHeight != Height()))
        win->ClientResized(oldWidth, oldHeight);
}

void TControl::WidgetResized(QSize size)
{
    if (size.width() == Width() && size.height() == Height()) return;
    const int32_t oldWidth = Width(), oldHeight = Height();
    // The event tells only a size, so the left and top edges stay and the other two move.
    FBounds.Right = FBounds.Left + size.width();
    FBounds.Bottom = FBounds.Top + size.height();
    if (auto* win = dynamic_cast<TWinControl*>(this)) win->ClientResized(oldWidth, oldHeight);
}

void TControl::SetVisible(bool visible)
{
    // Before and after: the area it left or the area it now covers.
    const bool changed = visible != FVisible;
    // InvalidateInParent does nothing while FVisible is false, so just one of the two calls takes
    // effect: this one when hiding, the one below when showing.
    if (changed) InvalidateInParent();
    FVisible = visible;
    if (changed) InvalidateInParent();
    // Showing a widget that has no parent would open it as a window; AdoptChild applies FVisible
    // once there is one.
    if (FWidget && FParent) FWidget->setVisible(visible);
}

void TControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    if (FWidget) FWidget->setEnabled(enabled);
    InvalidateInParent();
}

void TControl::SetAlign(TAlign align)
{
    FAlign = align;
    // The parent's present size is passed as the old one, so the differences are 0: an aligned
    // control takes its place, while anchors alone move nothing.
    if (FParent) ParentResized(FParent->ClientWidth(), FParent->ClientHeight());
}

void TControl::SetTabOrder(int32_t order)
{
    FTabOrder = order;
    // A parent being read orders its children once, when it is loaded.
    if (FParent && !FParent->Loading()) FParent->UpdateTabOrder();
}

void TControl::ParentResized(int32_t oldWidth, int32_t oldHeight)
{
    // The arguments are the old size, and the new one is read from the parent. In a client area of
    // 300 by 200, an alBottom control 20 high gets (0, 180, 300, 20); aligned controls return
    // before the anchors are looked at.
    const int32_t w = FParent->ClientWidth(), h = FParent->ClientHeight();
    switch (FAlign) {
    case TAlign::alBottom: SetBounds(0, h - Height(), w, Height()); return;
    case TAlign::alTop: SetBounds(0, 0, w, Height()); return;
    case TAlign::alLeft: SetBounds(0, 0, Width(), h); return;
    case TAlign::alRight: SetBounds(w - Width(), 0, Width(), h); return;
    case TAlign::alClient: SetBounds(0, 0, w, h); return;
    case TAlign::alNone: break;
    }
    int32_t left = Left(), top = Top(), width = Width(), height = Height();
    // When the width goes from 400 to 500, dx is 100. A control at 300, 80 wide, grows to 180 with
    // akLeft and akRight, moves to 400 with akRight alone, and stays as it is without akRight.
    const int32_t dx = w - oldWidth, dy = h - oldHeight;
    if (FAnchors & akRight) {
        if (FAnchors & akLeft)
            width += dx;
        else
            left += dx;
    }
    if (FAnchors & akBottom) {
        if (FAnchors & akTop)
            height += dy;
        else
            top += dy;
    }
    SetBounds(left, top, width, height);
}

void TControl::HandleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons held,
                               QPoint at)
{
    if (!OnMouseDown) return;
    // Buttons other than the right and middle ones are reported as mbLeft.
    const TMouseButton b = button == Qt::RightButton    ? TMouseButton::mbRight
                           : button == Qt::MiddleButton ? TMouseButton::mbMiddle
                                                        : TMouseButton::mbLeft;
    Dispatch([&] { OnMouseDown(this, b, ShiftStateOf(modifiers, held), at.x(), at.y()); });
}

void TControl::HandleMouseMove(Qt::KeyboardModifiers modifiers, Qt::MouseButtons held, QPoint at)
{
    if (OnMouseMove) Dispatch([&] { OnMouseMove(this, ShiftStateOf(modifiers, held), at.x(), at.y()); });
}

namespace {
// The platform's order: each control in its parent's tab order, followed at
// once by its own children in theirs.
void CollectTabOrder(const TWinControl& parent, std::vector<QWidget*>& chain)
{
    std::vector<TControl*> ordered;
    for (int i = 0; i < parent.ControlCount(); ++i) ordered.push_back(parent.Controls(i));
    // Negative orders sort last, and the stable sort keeps equal orders as they stand in the
    // parent's list: 2, -1, 0, 0 becomes 0, 0, 2, -1.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TControl* a, const TControl* b) {
        return (a->TabOrder() < 0 ? INT_MAX : a->TabOrder()) < (b->TabOrder() < 0 ? INT_MAX : b->TabOrder());
    });
    for (TControl* c : ordered) {
        // A control left out of the chain still has its children walked below, so a panel that
        // takes no focus does not cut off the fields on it.
        if (c->TabOrder() >= 0 && c->Handle() && c->Handle()->focusPolicy() != Qt::NoFocus) chain.push_back(c->Handle());
        if (const auto* container = dynamic_cast<const TWinControl*>(c)) CollectTabOrder(*container, chain);
    }
}
} // namespace

void TWinControl::UpdateTabOrder()
{
    // The chain runs through the whole tree, because Tab leaves the last child of one container
    // for the next container.
    const TWinControl* top = this;
    while (top->Parent()) top = top->Parent();
    std::vector<QWidget*> chain;
    CollectTabOrder(*top, chain);
    // Qt is told the order in pairs, a to b and then b to c. Starting at 1 makes an empty chain or
    // a single widget do nothing.
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TWinControl::ClientResized(int32_t oldWidth, int32_t oldHeight)
{
    // FControls must not change during this walk, as that would invalidate the loop's iterators.
    for (TControl* c : FControls) c->ParentResized(oldWidth, oldHeight);
}

namespace {

// A graphic control's look where it shows: of a size, over a colour.
struct TShownLook {
    TGraphicControl::TLook Look;
    QSize Size;
    QRgb Beneath = 0;

    bool operator==(const TShownLook&) const = default;
};

size_t qHash(const TShownLook& shown, size_t seed = 0)
{
    const TGraphicControl::TLook& l = shown.Look;
    // Different looks may share a hash, and the comparison then tells them apart, so a field
    // missing here would cost time and not show a wrong picture.
    return qHashMulti(seed, l.Text, l.Font, l.Flags, l.Enabled, l.Direction, quintptr(l.Style), l.Colours,
                      shown.Size.width(), shown.Size.height(), shown.Beneath);
}

// A form's labels in their few states; a few kilobytes each.
TBoundedCache<TShownLook, QImage>& ShownLooks()
{
    // One store for all windows: labels that look alike on two forms share a picture.
    static TBoundedCache<TShownLook, QImage> looks(512);
    return looks;
}

} // namespace

void TWinControl::PaintGraphicControls(QPainter& painter, const QRect& exposed, const TWindowPixels& window,
                                       const QRegion& region) const
{
    const QWidget* client = ClientWidget();
    static TMetBefore<TShownLook> drawn(512);
    for (const TControl* c : FControls) {
        const auto* graphic = dynamic_cast<const TGraphicControl*>(c);
        const QRect bounds(c->Left(), c->Top(), c->Width(), c->Height());
        if (!graphic || !c->Visible() || !bounds.intersects(exposed)) continue;
        // Over one colour, all of it painted now: what lies beneath is known.
        std::optional<TShownLook> shown;
        // The control has to lie inside a single rectangle of the region. One that spans two
        // adjoining rectangles does not qualify and is simply painted. The colour is read before
        // the control paints, while its area still shows what lies beneath.
        if (std::any_of(region.begin(), region.end(), [&bounds](const QRect& r) { return r.contains(bounds); }))
            if (std::optional<TGraphicControl::TLook> look = graphic->Look(*client))
                if (const std::optional<QRgb> beneath = UniformWindowColour(window.Device, window.Offset, bounds))
                    shown = TShownLook{std::move(*look), bounds.size(), *beneath};
        const QImage* kept = shown ? ShownLooks().Find(*shown) : nullptr;
        // If the copy fails, the control is painted as usual; its picture is already kept and is
        // not taken again.
        if (kept && CopyIntoWindowPixels(window.Device, window.Offset, *kept, bounds.topLeft(), region)) continue;
        painter.save();
        // The clip is in the client's coordinates and so has to be set before the translation,
        // after which (0, 0) is the control's own corner. Save and restore keep both from reaching
        // the next control.
        painter.setClipRect(bounds & exposed);
        painter.translate(bounds.topLeft());
        Dispatch([&] { graphic->Paint(painter, *client); });
        painter.restore();
        // The picture is taken from the pixels just painted, which the test of the region above
        // guarantees to be complete. A null picture is not stored.
        if (shown && !kept && drawn.Again(*shown))
            if (QImage picture = CopyOutOfWindowPixels(window.Device, window.Offset, bounds, region); !picture.isNull())
                ShownLooks().Get(*shown, [&picture] { return std::move(picture); });
    }
}

TControl* TWinControl::GraphicControlAt(QPoint at) const
{
    // Later controls are painted over earlier ones, so walking backwards finds the topmost first.
    // Controls with widgets are passed over, since Qt sends them the mouse itself.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!c->Handle() && c->Visible() && QRect(c->Left(), c->Top(), c->Width(), c->Height()).contains(at)) return c;
    }
    return nullptr;
}

void TGraphicControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Called on both sides of the change: first for the area the control leaves, then for the area
    // it now covers.
    InvalidateInParent();
    TControl::SetBounds(left, top, width, height);
    InvalidateInParent();
}

void TClientWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    TWindowPixels window;
    // While Qt paints a widget into another device, such as the window's backing store, this gives
    // that device and the offset in it, which the kept pictures need to read and write pixels
    // directly.
    window.Device = redirected(&window.Offset);
    // The rectangle bounds all that is exposed and serves for the quick test; the region holds the
    // exact parts, which decide whether a picture may be used.
    FControl->PaintGraphicControls(painter, event->rect(), window, event->region());
}
