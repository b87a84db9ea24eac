/*
 * Presents the program's controls to screen readers and other assistive technology through Qt's
 * accessibility classes. Qt asks PlatformInterface about a widget; it finds the control behind the
 * widget and picks a class by the kind of widget or control. Labels, page tabs and grid cells have
 * no widget, so the interface of the widget that shows them makes them on demand and keeps them in
 * a TChildren map. The free functions near the end reach such children by querying the owner's
 * interface first. Controls are held by plain pointers and read at each call, so they must outlive
 * that use.
 */
#include "host/vcl/AccessibleControls.h"

#include "host/vcl/Accessibility.h"
#include "host/vcl/AccessibleChildren.h"
#include "host/vcl/Application.h"
#include "host/vcl/ComCtrls.h"
#include "host/vcl/EditHolder.h"
#include "host/vcl/EditWidget.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"
#include "host/vcl/StdCtrls.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QSlider>

namespace {

QAccessibleInterface* InterfaceOf(const TControl* control)
{
    // A control without a widget has no interface, so callers must be ready for null.
    return control && control->Handle() ? QAccessible::queryAccessibleInterface(control->Handle()) : nullptr;
}

// Adds the label relation and the label's caption as the name.
class TLabelledWidget : public QAccessibleWidget {
public:
    TLabelledWidget(QWidget* widget, const TControl& control, QAccessible::Role role)
        : QAccessibleWidget(widget, role), FControl(&control)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget itself wins, then the name worked out for the control; if both
        // are empty, the base class answers.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const String name = AccessibleNameOf(*FControl); !name.isEmpty()) return name;
        // Once a description handler is set, its answer is returned even when empty, and the base
        // class is not asked.
        if (t == QAccessible::Description && FControl->AccessibleDescription) return FControl->AccessibleDescription();
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        // The match is a set of flags, so several relations can be asked for at once. What the
        // base class found is kept and the label is added to it.
        if (match & QAccessible::Label)
            if (const TLabel* label = LabelOf(*FControl)) found.append({LabelInterface(*label), QAccessible::Label});
        return found;
    }

protected:
    // Borrowed, not owned: the control must be alive whenever this interface is asked.
    const TControl* FControl;
};

// The edit's place and the line edit over it, once made, both read as the
// edit: the focus goes to the line edit, the form lists the place.
class TEditAccessible : public TLabelledWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    // Two of these can exist for one edit, over the place and over the line edit. They differ in
    // widget() but share the holder, so whatever must read alike in both is asked of the holder.
    TEditAccessible(QWidget* widget, TEditHolder& holder, const TControl& control)
        : TLabelledWidget(widget, control, QAccessible::EditableText), FHolder(&holder)
    {
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The result travels as a void pointer, so the cast has to pick the base first: the bases
        // lie at different addresses in the object, and a plain this would reach the caller as the
        // wrong one.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return TLabelledWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? FHolder->ShownText() : TLabelledWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        // Only the value can be set, and not while the line edit is read-only; other texts are
        // ignored.
        if (t == QAccessible::Value && !Edit()->isReadOnly()) FHolder->ShowText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = TLabelledWidget::state();
        // The base class looks at this widget's own focus, which is wrong for the place, since the
        // line edit holds it. MadeLineEdit() may be null, and then the edit counts as unfocused.
        s.focused = FHolder->MadeLineEdit() && FHolder->MadeLineEdit()->hasFocus();
        s.editable = !Edit()->isReadOnly();
        s.readOnly = Edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }
    // The place's line edit is the edit itself, not a part of it.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // A line edit has at most one selection, number 0; another index, or nothing selected, gives
    // the empty range 0 to 0. The end lies one past the last character: "cde" selected from 2
    // gives 2 to 5.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index != 0 || !Edit()->hasSelectedText()) return;
        *start = Edit()->selectionStart();
        *end = *start + int(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // With room for one selection only, adding one replaces the one before.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Edit()->deselect(); }
    // The caller gives an end but QLineEdit takes a length: 2 to 5 becomes start 2, length 3.
    void setSelection(int, int start, int end) override { Edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    // Text and length come from the holder and not through Edit(), which would make the line edit
    // just to read them.
    QString text(int start, int end) const override { return FHolder->ShownText().mid(start, end - start); }
    int characterCount() const override { return int(FHolder->ShownText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The point arrives in screen coordinates, while the line edit measures from its own
        // corner.
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // The whole text is reported as one run without attributes, so a caller stepping from run to
    // run is done after the first.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }
    // Deleting puts an empty text over the range; inserting puts a text over an empty range. Both
    // rest on replaceText.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        // The whole text is rebuilt and shown again. The end is not included: replacing 1 to 3 of
        // "abcd" with "X" takes out two characters and shows "aXd".
        String whole = FHolder->ShownText();
        FHolder->ShowText(whole.replace(start, end - start, text));
    }

private:
    // Selections and the caret are the line edit's: asked for, it is made.
    QLineEdit* Edit() const { return FHolder->LineEdit(); }
    TEditHolder* FHolder;
};

// Gives a track bar's position as text and as a number that can be set. Position, range and step
// are asked of the slider at each call, so no copy can go stale; name, description and label come
// from the base class.
class TTrackBarAccessible : public TLabelledWidget, public QAccessibleValueInterface {
public:
    TTrackBarAccessible(QSlider* slider, const TControl& control)
        : TLabelledWidget(slider, control, QAccessible::Slider)
    {
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return TLabelledWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? QString::number(Slider()->value()) : TLabelledWidget::text(t);
    }
    QVariant currentValue() const override { return Slider()->value(); }
    // QSlider keeps the value within its range, so 150 on a slider from 0 to 100 sets 100. A value
    // that does not convert counts as 0.
    void setCurrentValue(const QVariant& value) override { Slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Slider()->maximum(); }
    QVariant minimumValue() const override { return Slider()->minimum(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

private:
    // The cast holds because the constructor accepts nothing but a QSlider.
    QSlider* Slider() const { return static_cast<QSlider*>(widget()); }
};

// A paint box: a picture whose description says what it shows.
class TGraphicAccessible : public TLabelledWidget {
public:
    TGraphicAccessible(QWidget* widget, const TControl& control)
        : TLabelledWidget(widget, control, QAccessible::Graphic)
    {
    }
};

// A label: static text that names the control it describes.
class TLabelAccessible : public TVirtualChild {
public:
    TLabelAccessible(QAccessibleInterface* owner, const TLabel& label) : TVirtualChild(owner), FLabel(&label) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? WithoutAccelerators(FLabel->Caption()) : QString();
    }
    QRect rect() const override
    {
        // A label's place is relative to its parent's client widget. Without a parent the client
        // is null, and GlobalRect gives an empty rectangle.
        const QWidget* client = FLabel->Parent() ? FLabel->Parent()->ClientWidget() : nullptr;
        return GlobalRect(client, QRect(FLabel->Left(), FLabel->Top(), FLabel->Width(), FLabel->Height()));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A hidden label stays among the container's children, so the indexes of the others do not
        // shift; this flag is what tells it apart.
        s.invisible = !FLabel->Visible();
        s.readOnly = true;
        return s;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
        // The other end of the relation TLabelledWidget reports. A target without an interface is
        // left out rather than listed as null.
        if (match & QAccessible::Labelled)
            if (QAccessibleInterface* target = InterfaceOf(LabelledControl(*FLabel)))
                found.append({target, QAccessible::Labelled});
        return found;
    }

private:
    const TLabel* FLabel;
};

// A form or a tab sheet: its widget children, then the labels it draws.
class TContainerAccessible : public QAccessibleWidget {
public:
    TContainerAccessible(QWidget* widget, const TWinControl& control, QAccessible::Role role)
        : QAccessibleWidget(widget, role), FControl(&control)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The role tells the two uses apart: a tab sheet (Pane) is named by its caption, while a
        // form (Dialog) leaves its name to the base class.
        if (t == QAccessible::Name && role() == QAccessible::Pane) return WithoutAccelerators(FControl->Caption());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return QAccessibleWidget::childCount() + int(Labels().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // With 3 widgets and 2 labels, indexes 3 and 4 are the labels and 5 gives null. A negative
        // index goes to the base class, so it never reaches the label list. indexOfChild must keep
        // the same order.
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        const std::vector<const TLabel*> labels = Labels();
        return index - widgets < int(labels.size()) ? Label(*labels[size_t(index - widgets)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The search uses Made, which creates nothing: a label whose interface was never made
        // cannot be the child being looked for.
        const std::vector<const TLabel*> labels = Labels();
        for (size_t i = 0; i < labels.size(); ++i)
            if (FLabels.Made(labels[i]) == child) return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The base class knows only widgets, so the labels are tried first; a visible label under
        // the point wins even over a widget there.
        for (const TLabel* label : Labels())
            if (label->Visible() && Label(*label)->rect().contains(x, y)) return Label(*label);
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* Label(const TLabel& label) const
    {
        // The child keeps a non-const owner, though Qt asks for children through const methods.
        // The label's address is the key, so a label keeps its interface when its position among
        // the controls changes.
        auto* self = const_cast<TContainerAccessible*>(this);
        return FLabels.Get(&label, [&] { return new TLabelAccessible(self, label); });
    }

private:
    std::vector<const TLabel*> Labels() const
    {
        // Gathered afresh at each call, so added and removed labels show at once. The order of the
        // control list fixes the labels' indexes; controls inside other containers are not
        // searched.
        std::vector<const TLabel*> labels;
        for (int i = 0; i < FControl->ControlCount(); ++i)
            if (const auto* label = dynamic_cast<const TLabel*>(FControl->Controls(i))) labels.push_back(label);
        return labels;
    }
    const TWinControl* FControl;
    TChildren<const TLabel*> FLabels;
};


// A page's tab: selected while its page shows; pressing it shows the page.
class TPageTabAccessible : public TVirtualChild, public QAccessibleActionInterface {
public:
    TPageTabAccessible(QAccessibleInterface* owner, TPageControl& pages, int index)
        : TVirtualChild(owner), FPages(&pages), FIndex(index)
    {
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // A tab stands for a position, not for a certain page. When pages go and the index falls past
    // the end, the interface reports itself invalid: with 3 pages, 2 is the last valid index.
    bool isValid() const override { return TVirtualChild::isValid() && FIndex < FPages->PageCount(); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? WithoutAccelerators(FPages->Pages(FIndex)->Caption()) : QString();
    }
    QRect rect() const override { return GlobalRect(FPages->Handle(), FPages->TabRect(FIndex)); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        s.selected = FPages->ActivePageIndex() == FIndex;
        // The keyboard focus belongs to the page control's widget; the active tab alone reports
        // it, in step with focusChild().
        s.focused = s.selected && FPages->Handle()->hasFocus();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Qt makes this call, so the page change runs inside Dispatch: an error it raises goes to
        // the application and not through Qt. Other action names do nothing.
        if (action == pressAction()) Dispatch([this] { FPages->SetActivePageIndex(FIndex); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TPageControl* FPages;
    int FIndex;
};

// The tabs first, then the pages.
class TPageControlAccessible : public QAccessibleWidget {
public:
    TPageControlAccessible(QWidget* widget, TPageControl& pages)
        : QAccessibleWidget(widget, QAccessible::PageTabList), FPages(&pages)
    {
    }
    int childCount() const override { return FPages->PageCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0) return nullptr;
        // With 3 pages, indexes 0 to 2 are tabs and 3 is the base class's child 0.
        if (index < FPages->PageCount()) return Tab(index);
        return QAccessibleWidget::child(index - FPages->PageCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < FPages->PageCount(); ++i)
            if (FTabs.Made(i) == child) return i;
        const int page = QAccessibleWidget::indexOfChild(child);
        // The base class's -1 for an unknown child must be passed on: added to 3 pages it would
        // name the tab at 2.
        return page < 0 ? -1 : FPages->PageCount() + page;
    }
    QAccessibleInterface* focusChild() const override
    {
        // Focus on the page control is reported as focus on its active tab; with no active page
        // the base class answers.
        return widget()->hasFocus() && FPages->ActivePageIndex() >= 0 ? Tab(FPages->ActivePageIndex())
                                                                      : QAccessibleWidget::focusChild();
    }
    QAccessibleInterface* Tab(int index) const
    {
        auto* self = const_cast<TPageControlAccessible*>(this);
        return FTabs.Get(index, [&] { return new TPageTabAccessible(self, *FPages, index); });
    }

private:
    TPageControl* FPages;
    TChildren<int> FTabs;
};

class TGridAccessible;

// One cell of a grid, known by its column and row. It keeps no content: name, place and selection
// are asked of the grid at each call. The constructor takes the column first, while cellAt takes
// the row first.
class TGridCellAccessible : public TVirtualChild, public QAccessibleTableCellInterface {
public:
    TGridCellAccessible(QAccessibleInterface* owner, TDrawGrid& grid, int col, int row)
        : TVirtualChild(owner), FGrid(&grid), FCol(col), FRow(row)
    {
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }
    bool isValid() const override
    {
        // Cells already made stay in the owner's map when the grid shrinks; those now outside it
        // report themselves invalid.
        return TVirtualChild::isValid() && FCol < FGrid->ColCount() && FRow < FGrid->RowCount();
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name) return QString();
        // Without a naming handler a cell is read by its position, counted from 1, column first:
        // column 0, row 4 gives "1, 5".
        return FGrid->AccessibleCellName ? FGrid->AccessibleCellName(FCol, FRow)
                                         : QStringLiteral("%1, %2").arg(FCol + 1).arg(FRow + 1);
    }
    QRect rect() const override
    {
        const TRect r = FGrid->CellRect(FCol, FRow);
        return GlobalRect(FGrid->Handle(), QRect(r.Left, r.Top, r.Width(), r.Height()));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        // Only the current cell can have the focus, and only while the grid's widget has it.
        s.focused = s.selected && FGrid->Handle()->hasFocus();
        return s;
    }
    bool isSelected() const override { return FGrid->Col() == FCol && FGrid->Row() == FRow; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return FOwner; }

private:
    TDrawGrid* FGrid;
    int FCol, FRow;
};

// A draw grid: a table of named cells; the current cell is the selected one.
class TGridAccessible : public TLabelledWidget, public QAccessibleTableInterface {
public:
    TGridAccessible(QWidget* widget, TDrawGrid& grid)
        : TLabelledWidget(widget, grid, QAccessible::Table), FGrid(&grid)
    {
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return TLabelledWidget::interface_cast(t);
    }
    int childCount() const override { return FGrid->ColCount() * FGrid->RowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = FGrid->ColCount();
        // Cells are numbered row by row: with 5 columns, index 12 is row 2, column 2. A grid
        // without columns has a count of 0, so the test fails before the division by zero.
        return index >= 0 && index < childCount() ? cellAt(index / cols, index % cols) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The reverse of child(): row 2, column 2 of 5 columns gives 12. A child that is not a
        // cell gives -1.
        const auto* cell = dynamic_cast<const TGridCellAccessible*>(child);
        return cell ? cell->rowIndex() * FGrid->ColCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        // Negative values stand for no cell; the upper bounds are left to cellAt.
        int32_t col = -1, row = -1;
        FGrid->MouseToCell(at.x(), at.y(), col, row);
        return col >= 0 && row >= 0 ? cellAt(row, col) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return widget()->hasFocus() ? cellAt(FGrid->Row(), FGrid->Col()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Checked before the map is touched, so a position outside the grid never leaves an entry
        // there.
        if (row < 0 || column < 0 || row >= FGrid->RowCount() || column >= FGrid->ColCount()) return nullptr;
        // The key is row then column, the constructor's order is column then row; swapping either
        // would mix up cells.
        return FCells.Get({row, column}, [&] {
            return new TGridCellAccessible(const_cast<TGridAccessible*>(this), *FGrid, column, row);
        });
    }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override { return {cellAt(FGrid->Row(), FGrid->Col())}; }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    // Selection here means the one current cell, so rows and columns are never reported as
    // selected and requests to select them are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return FGrid->ColCount(); }
    int rowCount() const override { return FGrid->RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    QAccessibleInterface* MadeCell(int row, int col) const { return FCells.Made({row, col}); }

private:
    TDrawGrid* FGrid;
    TChildren<std::pair<int, int>> FCells;
};

// The status bar reads its text as its name, as the platform's does.
class TStatusBarAccessible : public QAccessibleWidget {
public:
    TStatusBarAccessible(QWidget* widget, const TStatusBar& bar)
        : QAccessibleWidget(widget, QAccessible::StatusBar), FBar(&bar)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name || t == QAccessible::Value ? FBar->SimpleText() : QAccessibleWidget::text(t);
    }
    // The bar is read as one text, so widgets inside it are not offered as children.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

private:
    const TStatusBar* FBar;
};

} // namespace

String WithoutAccelerators(String caption)
{
    // Removing a marker moves the next character into its place, and the loop then steps over it.
    // So a doubled marker leaves one: "&Save && E&xit" becomes "Save & Exit".
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char('&')) caption.remove(i, 1);
    return caption;
}

QAccessibleInterface* LabelInterface(const TLabel& label)
{
    // The label's interface is kept by its container, so the container's is queried first, and Qt
    // makes it if need be. The cast turns null, or an interface of another kind, into null.
    auto* container = dynamic_cast<TContainerAccessible*>(
        label.Parent() ? QAccessible::queryAccessibleInterface(label.Parent()->ClientWidget()) : nullptr);
    return container ? container->Label(label) : nullptr;
}

QAccessibleInterface* CellInterface(TDrawGrid& grid, int row, int col)
{
    // The same route for a cell: no widget means no interface, and cellAt turns a position outside
    // the grid into null.
    QAccessibleInterface* iface = grid.Handle() ? QAccessible::queryAccessibleInterface(grid.Handle()) : nullptr;
    auto* table = dynamic_cast<TGridAccessible*>(iface);
    return table ? table->cellAt(row, col) : nullptr;
}

QAccessibleInterface* TabInterface(TPageControl& pages, int index)
{
    QAccessibleInterface* iface = pages.Handle() ? QAccessible::queryAccessibleInterface(pages.Handle()) : nullptr;
    auto* list = dynamic_cast<TPageControlAccessible*>(iface);
    // A negative index, such as that of no active page, gives null.
    return list && index >= 0 ? list->Tab(index) : nullptr;
}

QAccessibleInterface* PlatformInterface(const QString&, QObject* object)
{
    // Null tells Qt that this factory has no answer, and Qt goes on to look elsewhere for an
    // interface.
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // An edit's place holds its line edit alone, asked for also while it is being made.
    if (auto* holder = dynamic_cast<TEditHolder*>(widget->parentWidget()))
        if (TControl* edit = ControlOfWidget(holder)) return new TEditAccessible(widget, *holder, *edit);
    TControl* control = ControlOfWidget(widget);
    // Only a control's main widget speaks for it; other widgets inside it are left to Qt's own
    // interfaces.
    if (!control || control->Handle() != widget) return nullptr;
    // Edits and sliders are told by their widget, the rest by the control's class. Qt registers
    // the returned interface and deletes it, so nothing here keeps it.
    if (auto* holder = dynamic_cast<TEditHolder*>(widget)) return new TEditAccessible(widget, *holder, *control);
    if (auto* slider = qobject_cast<QSlider*>(widget)) return new TTrackBarAccessible(slider, *control);
    if (auto* grid = dynamic_cast<TDrawGrid*>(control)) return new TGridAccessible(widget, *grid);
    if (dynamic_cast<TPaintBox*>(control)) return new TGraphicAccessible(widget, *control);
    if (auto* pages = dynamic_cast<TPageControl*>(control)) return new TPageControlAccessible(widget, *pages);
    // The role given here also decides in TContainerAccessible::text() where the name comes from.
    if (auto* form = dynamic_cast<TForm*>(control)) return new TContainerAccessible(widget, *form, QAccessible::Dialog);
    if (auto* sheet = dynamic_cast<TTabSheet*>(control))
        return new TContainerAccessible(widget, *sheet, QAccessible::Pane);
    if (auto* status = dynamic_cast<TStatusBar*>(control)) return new TStatusBarAccessible(widget, *status);
    return nullptr;
}
