/*
 * Finds which label names which control from where they stand on the form, and sends accessibility
 * events to Qt and to the host's own listeners. Labels and controls hold no link to each other:
 * LabelledControl measures the siblings on each call, and LabelOf asks it in reverse. The Notify
 * functions first check that someone listens, then build an event on the stack and pass it to
 * TellAssistiveTechnology. The listeners form a chain whose newest member is the one shared
 * pointer here.
 */
#include "host/vcl/Accessibility.h"

#include "host/vcl/AccessibleControls.h"
#include "host/vcl/ComCtrls.h"
#include "host/vcl/Grids.h"
#include "host/vcl/StdCtrls.h"

#include <QAccessible>

#include <climits>

namespace {

// How far under its label a control may begin.
constexpr int MaxLabelDrop = 8;

// Returns a reference so that callers can replace the pointer as well as read it. Being a local
// static, it is ready even for a listener made during static initialisation.
TAccessibilityListener*& CurrentListener()
{
    static TAccessibilityListener* listener = nullptr;
    return listener;
}
} // namespace

bool AssistiveTechnologyListens() { return QAccessible::isActive() || CurrentListener(); }

// The new listener becomes the head of the chain and remembers the former head.
TAccessibilityListener::TAccessibilityListener(std::function<void(QAccessibleEvent*)> heard)
    : FHeard(std::move(heard)), FPrevious(std::exchange(CurrentListener(), this))
{
}

// Listeners must end in the reverse order of their making, as with nested scopes, because each
// puts back the head it found.
TAccessibilityListener::~TAccessibilityListener() { CurrentListener() = FPrevious; }

void TellAssistiveTechnology(QAccessibleEvent& event)
{
    if (QAccessible::isActive()) QAccessible::updateAccessibility(&event);
    // Calls the newest listener first, then the older ones. The events built below live on the
    // stack, so a listener must not keep the pointer.
    for (TAccessibilityListener* l = CurrentListener(); l; l = l->Previous()) l->Hear(&event);
}

void InstallControlAccessibility()
{
    // The static's initialiser runs once, so further calls install nothing; the comma expression
    // merely gives it a value.
    static const bool installed = (QAccessible::installFactory(&PlatformInterface), true);
    (void)installed;
}

TControl* LabelledControl(const TLabel& label)
{
    const TWinControl* parent = label.Parent();
    if (!parent) return nullptr;
    const int top = label.Top(), bottom = label.Top() + label.Height(), right = label.Left() + label.Width();
    TControl* beside = nullptr;
    TControl* below = nullptr;
    int besideGap = INT_MAX, belowGap = INT_MAX;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        // Buttons are passed over, so a label beside one can still name a control further along.
        if (!dynamic_cast<TWinControl*>(c) || dynamic_cast<TButton*>(c)) continue;
        // A label may overlap its control by a pixel or two.
        const bool sameRow = c->Top() < bottom && c->Top() + c->Height() > top;
        const int gap = c->Left() - right;
        // The strict comparison lets the first of two equally near controls win. For a label
        // ending at x 50, a control at 58 has a gap of 8 and beats one at 120.
        if (sameRow && gap >= -2 && gap < besideGap) {
            beside = c;
            besideGap = gap;
        }
        const bool sameColumn = c->Left() < right && c->Left() + c->Width() > label.Left();
        const int drop = c->Top() - bottom;
        // For a label whose bottom is at 23, a control at 27 qualifies with a drop of 4, while one
        // at 32 is 9 below and too far.
        if (sameColumn && drop >= -2 && drop <= MaxLabelDrop && drop < belowGap) {
            below = c;
            belowGap = drop;
        }
    }
    // Beside it on its row, else just under it, as forms place captions.
    return beside ? beside : below;
}

// Asking each label, not measuring again, keeps both directions in agreement. If several labels
// name the control, the first among the siblings is returned.
const TLabel* LabelOf(const TControl& control)
{
    const TWinControl* parent = control.Parent();
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (const auto* label = dynamic_cast<const TLabel*>(parent->Controls(i)))
            if (LabelledControl(*label) == &control) return label;
    return nullptr;
}

String AccessibleNameOf(const TControl& control)
{
    const TLabel* label = LabelOf(control);
    // A label takes precedence even when its caption is empty; the control's own AccessibleName
    // counts only when no label names it.
    return label ? WithoutAccelerators(label->Caption()) : control.AccessibleName;
}

// The selection is told before the focus. A null child is ignored.
void TellCurrentChild(QAccessibleInterface* child, bool focused)
{
    if (!child) return;
    QAccessibleEvent selection(child, QAccessible::Selection);
    TellAssistiveTechnology(selection);
    if (!focused) return;
    QAccessibleEvent focus(child, QAccessible::Focus);
    TellAssistiveTechnology(focus);
}

void NotifyCurrentCellChanged(TDrawGrid& grid)
{
    // Checked first so that no cell interface is sought when nobody listens or the grid has no
    // window yet.
    if (!AssistiveTechnologyListens() || !grid.Handle()) return;
    TellCurrentChild(CellInterface(grid, grid.Row(), grid.Col()), grid.Handle()->hasFocus());
}

void NotifyActivePageChanged(TPageControl& pages)
{
    // The index is negative when no page is active, and then there is no tab to tell of.
    if (!AssistiveTechnologyListens() || !pages.Handle() || pages.ActivePageIndex() < 0) return;
    TellCurrentChild(TabInterface(pages, pages.ActivePageIndex()), pages.Handle()->hasFocus());
}

void NotifyDescriptionChanged(TControl& control)
{
    if (!AssistiveTechnologyListens() || !control.Handle() || !control.AccessibleDescription) return;
    QAccessibleEvent event(control.Handle(), QAccessible::DescriptionChanged);
    TellAssistiveTechnology(event);
}

void NotifyNameChanged(TControl& control)
{
    if (!AssistiveTechnologyListens()) return;
    // Labels are told of through their own interface, so they are handled before the window handle
    // is asked for.
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
        if (QAccessibleInterface* iface = LabelInterface(*label)) {
            QAccessibleEvent event(iface, QAccessible::NameChanged);
            TellAssistiveTechnology(event);
        }
        return;
    }
    if (!control.Handle()) return;
    QAccessibleEvent event(control.Handle(), QAccessible::NameChanged);
    TellAssistiveTechnology(event);
}
