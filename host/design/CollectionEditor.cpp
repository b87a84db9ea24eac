/*
 * A tool window that lists a collection's items and lets the user add, delete, move and select
 * them. Each edit changes the collection, calls Modified on the designer and rebuilds the list, so
 * the list is only a view. Windows that are not closing stand in OpenEditors, where they are found
 * for reuse and refreshing. A window does not own its collection: Link and Detach clear the
 * pointer, and the methods that use it check for null first.
 */
#include "host/design/CollectionEditor.h"

#include "host/vcl/Application.h"

#include <QHBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

ZYRPLAN_IMPLEMENT_CLASS(TCollectionProperty, TClassProperty, nullptr)

using enum TPropertyAttribute;

namespace {
std::vector<TCollectionEditor*>& OpenEditors()
{
    static std::vector<TCollectionEditor*> editors;
    return editors;
}
} // namespace

// Closes the window when the component that owns the collection goes away.
class TCollectionEditor::Link : public TComponent {
public:
    Link(TCollectionEditor* editor, TComponent* component) : TComponent(nullptr), FEditor(editor)
    {
        // Asks the component to report its removal; without this the window would keep a pointer
        // to a freed collection.
        FreeNotification(component);
    }

protected:
    void Notification(TComponent*, TOperation operation) override
    {
        if (operation != TOperation::opRemove) return;
        // Both pointers are cleared before closing, so that nothing run by the close can reach the
        // collection.
        FEditor->FCollection = nullptr;
        FEditor->FComponent = nullptr;
        FEditor->close();
    }

private:
    TCollectionEditor* FEditor;
};

TCollectionEditor::TCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection,
                                     const String& propertyName)
    // A tool window of the designer's: above it, not modal, as the platform's collection editor is.
    : QWidget(designer->Window(), Qt::Tool), FDesigner(designer), FCollection(collection), FComponent(component),
      FPropertyName(propertyName),
      FLink(new Link(this, component)), FList(new QListWidget), FAdd(new QPushButton(QStringLiteral("&Add"))),
      FDelete(new QPushButton(QStringLiteral("&Delete"))), FMoveUp(new QPushButton(QStringLiteral("Move &Up"))),
      FMoveDown(new QPushButton(QStringLiteral("Move Dow&n")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    FList->setObjectName(QStringLiteral("ItemList"));
    FAdd->setObjectName(QStringLiteral("AddButton"));
    FDelete->setObjectName(QStringLiteral("DeleteButton"));
    FMoveUp->setObjectName(QStringLiteral("MoveUpButton"));
    FMoveDown->setObjectName(QStringLiteral("MoveDownButton"));
    setWindowTitle(QStringLiteral("Editing %1.%2").arg(component->Name(), propertyName));
    // Wide enough for its title, which the window frame would cut.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {FAdd, FDelete, FMoveUp, FMoveDown}) buttons->addWidget(button);
    buttons->addStretch();
    // The layout makes the buttons and the list children of this window, which then frees them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FList);
    connect(FAdd, &QPushButton::clicked, this, [this] { Dispatch([this] { AddItem(); }); });
    connect(FDelete, &QPushButton::clicked, this, [this] { Dispatch([this] { DeleteItem(); }); });
    connect(FMoveUp, &QPushButton::clicked, this, [this] { Dispatch([this] { MoveItem(-1); }); });
    connect(FMoveDown, &QPushButton::clicked, this, [this] { Dispatch([this] { MoveItem(1); }); });
    connect(FList, &QListWidget::currentRowChanged, this, [this] { Dispatch([this] { SelectionChanged(); }); });
    Refresh();
    OpenEditors().push_back(this);
}

void TCollectionEditor::Detach()
{
    // With the link gone, the removal of the old component can no longer close this window.
    delete std::exchange(FLink, nullptr);
    FCollection = nullptr;
    FComponent = nullptr;
}

void TCollectionEditor::Retarget(TComponent* component, TCollection* collection)
{
    // The old link has to go first, or the end of the old component would clear the new collection
    // and close the window.
    Detach();
    FComponent = component;
    FCollection = collection;
    FLink = new Link(this, component);
    Refresh();
}

TCollectionEditor::~TCollectionEditor()
{
    // Does nothing after closeEvent; it serves a window destroyed without being closed, as when
    // its parent goes.
    std::erase(OpenEditors(), this);
    delete FLink;
}

void TCollectionEditor::closeEvent(QCloseEvent* event)
{
    // Closing deletes the window later: from now on it is not open any more.
    std::erase(OpenEditors(), this);
    QWidget::closeEvent(event);
}

void TCollectionEditor::Refresh()
{
    // Let go of its collection, it shows what it showed until it has one again.
    if (!FCollection) return;
    const int row = FList->currentRow();
    // Clearing and refilling would otherwise fire currentRowChanged and select items in the
    // designer halfway through.
    const QSignalBlocker quiet(FList);
    FList->clear();
    for (int i = 0; i < FCollection->Count(); ++i)
        FList->addItem(QStringLiteral("%1 - %2").arg(i).arg(FCollection->Items(i)->GetDisplayName()));
    // Puts the row back, cut to the last one: deleting the last of five turns row 4 into 3, and an
    // emptied list gives -1.
    FList->setCurrentRow(std::min(row, FList->count() - 1));
    UpdateButtons();
}

void TCollectionEditor::UpdateButtons()
{
    const int row = FList->currentRow();
    FDelete->setEnabled(row >= 0);
    FMoveUp->setEnabled(row > 0);
    FMoveDown->setEnabled(row >= 0 && row < FList->count() - 1);
}

void TCollectionEditor::MoveItem(int by)
{
    const int row = FList->currentRow();
    if (!FCollection || row < 0 || row + by < 0 || row + by >= FCollection->Count()) return;
    FCollection->Move(row, row + by);
    // Follows the moved item before Refresh reads the row. Moving row 2 up makes row 1 current,
    // and the signal selects the collection's item 1, the one just moved.
    FList->setCurrentRow(row + by);
    FDesigner->Modified();
    Refresh();
}

void TCollectionEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert) return Dispatch([this] { AddItem(); });
    if (event->key() == Qt::Key_Delete) return Dispatch([this] { DeleteItem(); });
    QWidget::keyPressEvent(event);
}

void TCollectionEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing sizes and centres the window, so a later one keeps the place the user
    // gave it.
    if (std::exchange(FPlaced, true)) return;
    // Wide enough for its title, centred over the designer's window.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 120;
    resize(std::max(width(), std::max(titleWidth, 360)), std::max(height(), 300));
    if (QWidget* over = parentWidget()) move(over->frameGeometry().center() - rect().center());
}

void TCollectionEditor::AddItem()
{
    if (!FCollection) return;
    FCollection->Add();
    FDesigner->Modified();
    Refresh();
    // Comes after Refresh, when the new row exists and the list's signals work again, so the new
    // item is selected in the designer too.
    FList->setCurrentRow(FCollection->Count() - 1);
}

void TCollectionEditor::DeleteItem()
{
    const int row = FList->currentRow();
    if (!FCollection || row < 0) return;
    // The Object Inspector must let go of the item before it is freed.
    FDesigner->SelectComponent(nullptr);
    FCollection->Delete(row);
    FDesigner->Modified();
    Refresh();
    // Called directly, because Refresh kept the signals quiet and the row number may not have
    // changed: after deleting row 1 of 4, row 1 is the former row 2.
    SelectionChanged();
}

void TCollectionEditor::SelectionChanged()
{
    const int row = FList->currentRow();
    UpdateButtons();
    // Without a current row the designer keeps its selection.
    if (FCollection && row >= 0) FDesigner->SelectComponent(FCollection->Items(row));
}

TCollectionEditor* ShowCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection,
                                        const String& propertyName)
{
    TCollectionEditor* editor = nullptr;
    // Windows are told apart by their collection. One that is closing has already left the list,
    // so it is not brought back.
    for (TCollectionEditor* open : OpenEditors())
        if (open->Collection() == collection) editor = open;
    // The constructor enters the window in the list, and closing deletes it, so callers must not
    // delete the result.
    if (!editor) editor = new TCollectionEditor(designer, component, collection, propertyName);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}

// Returns a copy of the list, so a caller may close windows while going through it.
std::vector<TCollectionEditor*> OpenCollectionEditors() { return OpenEditors(); }

void RefreshCollectionEditors()
{
    for (TCollectionEditor* open : OpenEditors()) open->Refresh();
}

TPropertyAttributes TCollectionProperty::GetAttributes() { return {paDialog, paReadOnly}; }

void TCollectionProperty::Edit()
{
    auto* collection = CheckedCast<TCollection>(GetObjValue());
    // The window needs a component for its title and for the notice of removal, so a collection
    // inside any other object is refused.
    auto* component = dynamic_cast<TComponent*>(GetComponent(0));
    if (!component) throw EInvalidOperation(QStringLiteral("Only a component's collection can be edited"));
    ShowCollectionEditor(Designer(), component, collection, GetName());
}
