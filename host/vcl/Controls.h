#pragma once
// Controls over Qt widgets: position and size in the parent's client area,
// anchors, visibility and the mouse events. Every call from Qt into a handler
// goes through Dispatch, so an error in a handler is reported and the window
// keeps working.

#include "host/vcl/Components.h"
#include "host/vcl/Published.h"
#include "host/vcl/SolidColours.h"
#include "host/vcl/Types.h"
#include "host/vcl/WindowPixels.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class TWinControl;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// Bits: ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle.
using TShiftState = int32_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

PTypeInfo TypeInfoTNotifyEvent();
PTypeInfo TypeInfoTMouseEvent();
PTypeInfo TypeInfoTMouseMoveEvent();
template <> struct TEventType<TNotifyEvent> {
    static PTypeInfo Info() { return TypeInfoTNotifyEvent(); }
};
template <> struct TEventType<TMouseEvent> {
    static PTypeInfo Info() { return TypeInfoTMouseEvent(); }
};
template <> struct TEventType<TMouseMoveEvent> {
    static PTypeInfo Info() { return TypeInfoTMouseMoveEvent(); }
};

// Bits akLeft, akTop, akRight, akBottom.
using TAnchors = int32_t;
constexpr TAnchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;
PTypeInfo TypeInfoTAnchors();
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
PTypeInfo TypeInfoTAlign();

class TControl : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TControl)

public:
    ~TControl() override;

    // The widget that shows the control; null for a graphic control, which
    // its parent draws, and once Qt has deleted it.
    QWidget* Handle() const { return FWidget; }
    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* parent);

    int32_t Left() const { return FBounds.Left; }
    int32_t Top() const { return FBounds.Top; }
    int32_t Width() const { return FBounds.Width(); }
    int32_t Height() const { return FBounds.Height(); }
    void SetLeft(int32_t v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int32_t v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int32_t v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int32_t v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    virtual int32_t ClientWidth() const { return Width(); }
    virtual int32_t ClientHeight() const { return Height(); }

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors) { FAnchors = anchors; }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    int32_t TabOrder() const { return FTabOrder; }
    void SetTabOrder(int32_t order);
    virtual String Caption() const { return FCaption; }
    virtual void SetCaption(const String& caption) { FCaption = caption; }

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    // What assistive technology reads as the control's name when no label
    // names it, and as its description (what a picture shows); the
    // description is asked for only while assistive technology listens.
    String AccessibleName;
    std::function<String()> AccessibleDescription;

    // What Qt reports, turned into the control's events (public for the widgets' event plumbing).
    void HandleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons held, QPoint at);
    void HandleMouseMove(Qt::KeyboardModifiers modifiers, Qt::MouseButtons held, QPoint at);
    // Qt gave the widget a new size (the user resized the window, or a page control its page).
    void WidgetResized(QSize size);

protected:
    // A null widget makes a graphic control.
    TControl(TComponent* owner, QWidget* widget);
    // The parent's client area changed size: follow the anchors and alignment.
    void ParentResized(int32_t oldWidth, int32_t oldHeight);
    // Passive controls take the mouse events over them, so that the parent
    // (the form) does not see them, as on the platform.
    void ConsumeMouse();
    // A graphic control's area of its parent must be drawn again.
    void InvalidateInParent() const;

private:
    friend class TWinControl;
    QPointer<QWidget> FWidget;
    TWinControl* FParent = nullptr;
    TRect FBounds{0, 0, 0, 0};
    bool FVisible = true;
    bool FEnabled = true;
    TAnchors FAnchors = akLeft | akTop;
    TAlign FAlign = TAlign::alNone;
    int32_t FTabOrder = -1;
    String FCaption;
};

// A control that holds other controls in its client area.
class TWinControl : public TControl {
    ZYRPLAN_DECLARE_CLASS(TWinControl)

public:
    ~TWinControl() override;
    // The widget children go into.
    virtual QWidget* ClientWidget() const { return Handle(); }
    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(size_t(index)); }
    // Applies the tab orders of the whole window to Qt's focus chain: a
    // control's children come right after it, in their own order.
    void UpdateTabOrder();
    // The client area has a new size: children follow their anchors.
    void ClientResized(int32_t oldWidth, int32_t oldHeight);
    // Draws the visible graphic controls that meet the exposed part of the
    // client widget, in their order, over what the client widget drew; a
    // look kept from before goes straight into the window's pixels, where
    // the client widget paints (its `region` of them).
    void PaintGraphicControls(QPainter& painter, const QRect& exposed, const TWindowPixels& window,
                              const QRegion& region) const;
    // The topmost visible graphic control at the point of the client area, or null.
    TControl* GraphicControlAt(QPoint at) const;

protected:
    using TControl::TControl;
    // Puts a new child's widget into this control, or takes it out.
    virtual void AdoptChild(TControl* child);
    virtual void ReleaseChild(TControl*) {}

private:
    friend class TControl;
    std::vector<TControl*> FControls;
};

// A control without a widget of its own: its parent draws it, on its own
// client widget, and hands it the mouse events over it.
class TGraphicControl : public TControl {
    ZYRPLAN_DECLARE_CLASS(TGraphicControl)

public:
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    // Draws the control with the painter's origin at its top-left corner.
    virtual void Paint(QPainter& painter, const QWidget& client) const = 0;
    // What the control's look follows from, when that is its own state and
    // the one colour beneath it alone (a label's caption): drawn twice in
    // the same look over the same colour, it is kept and copied after.
    struct TLook {
        QString Text;
        QFont Font;
        int Flags = 0;
        bool Enabled = true;
        int Direction = 0;
        const QStyle* Style = nullptr;
        TSolidColours Colours;

        bool operator==(const TLook&) const = default;
    };
    virtual std::optional<TLook> Look(const QWidget&) const { return std::nullopt; }

protected:
    explicit TGraphicControl(TComponent* owner) : TControl(owner, nullptr) {}
};

// The client widget of a container: draws the graphic controls on it.
class TClientWidget : public QWidget {
public:
    explicit TClientWidget(const TWinControl* control) : FControl(control) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TWinControl* FControl;
};

// The control a widget shows, or null for a widget of no control.
TControl* ControlOfWidget(const QWidget* widget);
// The control that has the keyboard focus: the one whose widget has it, or
// holds the widget that has it (an edit's line edit); null for none.
TControl* FocusedControl();

// Translates Qt's modifiers and buttons into the platform's shift state.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons held);
