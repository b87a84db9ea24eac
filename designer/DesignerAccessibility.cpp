/*
 * Describes the inspector and the form surface to assistive technology, down to rows and
 * components that are not widgets of their own. DesignerInterface makes one interface for each of
 * the two widgets, and these hand out child interfaces kept by row or component pointer. A child
 * can outlive what it describes, so its validity is decided by looking its pointer up among the
 * current rows or components. The two Notify functions report a new current child through the same
 * interfaces, which they find only once InstallDesignerAccessibility has run.
 */
#include "designer/DesignerAccessibility.h"

#include "designer/FormSurface.h"
#include "designer/InspectorView.h"
#include "host/vcl/Accessibility.h"
#include "host/vcl/AccessibleChildren.h"

#include <QAccessibleWidget>
#include <QScrollBar>

namespace {

class TInspectorAccessible;

// One row: the property's name, its value text, its parts when it has any.
class TRowAccessible : public TVirtualChild {
public:
    TRowAccessible(TInspectorAccessible* tree, TInspectorView& view, const TInspectorRow* row);
    // A row hidden by collapsing its parent is no longer among the visible rows, so its interface
    // turns invalid too.
    bool isValid() const override { return TVirtualChild::isValid() && Index() >= 0; }
    QAccessibleInterface* parent() const override;
    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override
    {
        // This test comes before FRow is used: a row that is no longer listed may be gone.
        if (Index() < 0) return QString();
        if (t == QAccessible::Name) return FRow->Editor()->GetName();
        // A bridge without values for cells reads the description.
        if (t == QAccessible::Value || t == QAccessible::Description) return TInspector::ValueText(FRow->Editor());
        return QString();
    }
    QRect rect() const override
    {
        const int index = Index();
        // The name and value cells are joined into one rectangle in viewport coordinates, which
        // GlobalRect then gets together with the viewport.
        return index < 0 ? QRect() : GlobalRect(FView->viewport(), FView->NameRect(index) | FView->ValueRect(index));
    }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        s.selected = Index() == FView->CurrentIndex();
        // While a value is being edited the focus belongs to the editing control, so the row does
        // not claim it as well.
        s.focused = s.selected && FView->hasFocus() && !FView->IsEditing();
        s.expandable = FRow->Expandable();
        s.expanded = FRow->Expandable() && FRow->Expanded();
        s.collapsed = FRow->Expandable() && !FRow->Expanded();
        return s;
    }
    // The row's place among the visible rows, or -1. The search compares pointers and does not
    // look into FRow, so it works for a row that has gone.
    int Index() const
    {
        const auto& rows = FView->Session().Inspector().VisibleRows();
        const auto it = std::find(rows.begin(), rows.end(), FRow);
        return it == rows.end() ? -1 : int(it - rows.begin());
    }
    // Its visible part rows, in order.
    std::vector<const TInspectorRow*> Children() const
    {
        std::vector<const TInspectorRow*> children;
        if (!FRow->Expanded()) return children;
        // The visible rows are one flat list of all levels. Comparing the parent picks the direct
        // parts; deeper ones belong to their own parent's list.
        for (const TInspectorRow* r : FView->Session().Inspector().VisibleRows())
            if (r->Parent() == FRow) children.push_back(r);
        return children;
    }

private:
    TInspectorAccessible* FTree;
    TInspectorView* FView;
    const TInspectorRow* FRow;
};

// The inspector: a tree of its top rows, then its controls (the value's text
// box and buttons) as they show.
class TInspectorAccessible : public QAccessibleWidget {
public:
    explicit TInspectorAccessible(TInspectorView* view)
        : QAccessibleWidget(view, QAccessible::Tree, QStringLiteral("Object Inspector")), FView(view)
    {
    }
    // Rows come first and controls after them, and child() and indexOfChild() must number alike.
    // With five top rows and two visible controls there are seven children, and index 6 is the
    // second control.
    int childCount() const override { return int(TopRows().size()) + int(Controls().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<const TInspectorRow*> top = TopRows();
        // Negative indexes are turned away before the casts to size_t, which would make huge
        // numbers of them.
        if (index < 0) return nullptr;
        if (index < int(top.size())) return Row(top[size_t(index)]);
        const std::vector<QWidget*> controls = Controls();
        const size_t control = size_t(index) - top.size();
        return control < controls.size() ? QAccessible::queryAccessibleInterface(controls[control]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<const TInspectorRow*> top = TopRows();
        for (size_t i = 0; i < top.size(); ++i)
            if (FRows.Made(top[i]) == child) return int(i);
        const std::vector<QWidget*> controls = Controls();
        for (size_t i = 0; i < controls.size(); ++i)
            if (child && child->object() == controls[i]) return int(top.size() + i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        // During editing the focus is in a real child widget, which the base class can find by
        // itself.
        if (FView->IsEditing()) return QAccessibleWidget::focusChild();
        const auto& rows = FView->Session().Inspector().VisibleRows();
        const int current = FView->CurrentIndex();
        // The current index is checked against the rows as they are now, since it may be -1 or
        // past the end of the list.
        return FView->hasFocus() && current >= 0 && current < int(rows.size()) ? Row(rows[size_t(current)]) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The row rectangles are in viewport coordinates, so the screen point is converted first.
        // Rows of all levels are tried, not only the top ones, and a point outside them gives
        // null.
        const QPoint at = FView->viewport()->mapFromGlobal(QPoint(x, y));
        const auto& rows = FView->Session().Inspector().VisibleRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if ((FView->NameRect(int(i)) | FView->ValueRect(int(i))).contains(at)) return Row(rows[i]);
        return nullptr;
    }
    QAccessibleInterface* Row(const TInspectorRow* row) const
    {
        // Rows of all levels come from this one store, so a row has the same interface whether it
        // is reached from its parent, by position or by focus. The cast is needed because Qt's
        // interface methods are const while a row keeps a pointer to a tree it can change.
        return FRows.Get(row, [&] { return new TRowAccessible(const_cast<TInspectorAccessible*>(this), *FView, row); });
    }

private:
    std::vector<const TInspectorRow*> TopRows() const
    {
        std::vector<const TInspectorRow*> top;
        for (const TInspectorRow* r : FView->Session().Inspector().VisibleRows())
            if (!r->Parent()) top.push_back(r);
        return top;
    }
    std::vector<QWidget*> Controls() const
    {
        std::vector<QWidget*> shown;
        // Only direct children of the viewport that are visible count, so the number of children
        // changes as editing controls appear and go.
        for (QWidget* w : FView->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible()) shown.push_back(w);
        return shown;
    }
    TInspectorView* FView;
    TChildren<const TInspectorRow*> FRows;
};

TRowAccessible::TRowAccessible(TInspectorAccessible* tree, TInspectorView& view, const TInspectorRow* row)
    : TVirtualChild(tree), FTree(tree), FView(&view), FRow(row)
{
}

// A part row answers with its parent row's interface and a top row with the tree. These bodies
// stand here because they call TInspectorAccessible, which must be complete by then.
QAccessibleInterface* TRowAccessible::parent() const { return FRow->Parent() ? FTree->Row(FRow->Parent()) : FTree; }

QAccessibleInterface* TRowAccessible::child(int index) const
{
    const std::vector<const TInspectorRow*> children = Children();
    return index >= 0 && index < int(children.size()) ? FTree->Row(children[size_t(index)]) : nullptr;
}

int TRowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<const TInspectorRow*> children = Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (FTree->Row(children[i]) == child) return int(i);
    return -1;
}

class TSurfaceAccessible;

// A component on the form surface: its name and class; selected with it.
class TComponentAccessible : public TVirtualChild {
public:
    TComponentAccessible(QAccessibleInterface* owner, TFormSurface& surface, const TComponent* component)
        : TVirtualChild(owner), FSurface(&surface), FComponent(component)
    {
    }
    // Once the component has left the form, the interface reports itself invalid, and its text and
    // rectangle come back empty.
    bool isValid() const override { return TVirtualChild::isValid() && Live(); }
    QString text(QAccessible::Text t) const override
    {
        if (!Live()) return QString();
        if (t == QAccessible::Name) return FComponent->Name();
        if (t == QAccessible::Description) return FComponent->ClassName();
        return QString();
    }
    QRect rect() const override { return Live() ? GlobalRect(FSurface, FSurface->BoundsOf(FComponent)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.multiSelectable = true;
        const std::vector<TComponent*> selected = Session().SelectedComponents();
        s.selected = std::find(selected.begin(), selected.end(), FComponent) != selected.end();
        // Focus is claimed only by a component selected alone; in a selection of several, each is
        // marked selected and none focused.
        s.focused = s.selected && FSurface->hasFocus() && selected.size() == 1;
        return s;
    }

private:
    TDesignerSession& Session() const { return FSurface->Session(); }
    // Looks for the pointer among the root's present components without following it, so the test
    // holds for a deleted component. The root is fetched anew each time.
    bool Live() const
    {
        const TComponent* root = Session().Document().Root();
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (root->Components(i) == FComponent) return true;
        return false;
    }
    TFormSurface* FSurface;
    const TComponent* FComponent;
};

// The form surface: a list of the form's components.
class TSurfaceAccessible : public QAccessibleWidget {
public:
    explicit TSurfaceAccessible(TFormSurface* surface)
        : QAccessibleWidget(surface, QAccessible::List, QStringLiteral("Form")), FSurface(surface)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The list is named after the form's root component and so follows a renaming; other texts
        // come from the base class.
        if (t == QAccessible::Name) return FSurface->Session().Document().Root()->Name();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return FSurface->Session().Document().Root()->ComponentCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const TComponent* root = FSurface->Session().Document().Root();
        return index >= 0 && index < root->ComponentCount() ? Item(root->Components(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const TComponent* root = FSurface->Session().Document().Root();
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (FItems.Made(root->Components(i)) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The surface does its own hit test, so the component reported is the one ComponentAt
        // picks for that point.
        const TComponent* hit = FSurface->ComponentAt(FSurface->mapFromGlobal(QPoint(x, y)));
        return hit ? Item(hit) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const std::vector<TComponent*> selected = FSurface->Session().SelectedComponents();
        // With several components selected, the first stands for the focus, the same one
        // NotifySurfaceSelectionChanged reports.
        return FSurface->hasFocus() && !selected.empty() ? Item(selected.front()) : nullptr;
    }
    QAccessibleInterface* Item(const TComponent* component) const
    {
        return FItems.Get(component, [&] {
            return new TComponentAccessible(const_cast<TSurfaceAccessible*>(this), *FSurface, component);
        });
    }

private:
    TFormSurface* FSurface;
    TChildren<const TComponent*> FItems;
};

// The class name Qt passes is ignored and the object's real type decides. Null for other objects
// lets Qt go on to its other factories. Qt keeps and later deletes the interface returned.
QAccessibleInterface* DesignerInterface(const QString&, QObject* object)
{
    if (auto* view = dynamic_cast<TInspectorView*>(object)) return new TInspectorAccessible(view);
    if (auto* surface = dynamic_cast<TFormSurface*>(object)) return new TSurfaceAccessible(surface);
    return nullptr;
}

} // namespace

void InstallDesignerAccessibility()
{
    // The static's initialiser runs once, so repeated calls do not install the factory twice.
    static const bool installed = (QAccessible::installFactory(&DesignerInterface), true);
    (void)installed;
}

void NotifyCurrentRowChanged(TInspectorView& view)
{
    // Leaving here spares making interfaces when nobody is listening.
    if (!AssistiveTechnologyListens()) return;
    auto* tree = dynamic_cast<TInspectorAccessible*>(QAccessible::queryAccessibleInterface(&view));
    const auto& rows = view.Session().Inspector().VisibleRows();
    const int current = view.CurrentIndex();
    // The tree is null when the view has no interface of the type made here, as before the factory
    // is installed. No current row means nothing to report.
    if (!tree || current < 0 || current >= int(rows.size())) return;
    TellCurrentChild(tree->Row(rows[size_t(current)]), view.hasFocus());
}

void NotifySurfaceSelectionChanged(TFormSurface& surface)
{
    if (!AssistiveTechnologyListens()) return;
    auto* list = dynamic_cast<TSurfaceAccessible*>(QAccessible::queryAccessibleInterface(&surface));
    const std::vector<TComponent*> selected = surface.Session().SelectedComponents();
    // An emptied selection is not reported, as there is no component to name.
    if (!list || selected.empty()) return;
    TellCurrentChild(list->Item(selected.front()), surface.hasFocus());
}
