#include "host/design/CollectionEditor.h"

#include "host/vcl/Application.h"

#include <QHBoxLayout>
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
        FreeNotification(component);
    }

protected:
    void Notification(TComponent*, TOperation operation) override
    {
        if (operation != TOperation::opRemove) return;
        FEditor->FCollection = nullptr;
        FEditor->hide();
        FEditor->deleteLater();
    }

private:
    TCollectionEditor* FEditor;
};

TCollectionEditor::TCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection,
                                     const String& propertyName)
    : FDesigner(designer), FCollection(collection), FLink(new Link(this, component)), FList(new QListWidget),
      FAdd(new QPushButton(QStringLiteral("&Add"))), FDelete(new QPushButton(QStringLiteral("&Delete")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    FList->setObjectName(QStringLiteral("ItemList"));
    FAdd->setObjectName(QStringLiteral("AddButton"));
    FDelete->setObjectName(QStringLiteral("DeleteButton"));
    setWindowTitle(QStringLiteral("Editing %1.%2").arg(component->Name(), propertyName));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FAdd);
    buttons->addWidget(FDelete);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FList);
    connect(FAdd, &QPushButton::clicked, this, [this] { Dispatch([this] { AddItem(); }); });
    connect(FDelete, &QPushButton::clicked, this, [this] { Dispatch([this] { DeleteItem(); }); });
    connect(FList, &QListWidget::currentRowChanged, this, [this] { Dispatch([this] { SelectionChanged(); }); });
    Refresh();
    OpenEditors().push_back(this);
}

TCollectionEditor::~TCollectionEditor()
{
    std::erase(OpenEditors(), this);
    delete FLink;
}

void TCollectionEditor::Refresh()
{
    const int row = FList->currentRow();
    const QSignalBlocker quiet(FList);
    FList->clear();
    if (!FCollection) return;
    for (int i = 0; i < FCollection->Count(); ++i)
        FList->addItem(QStringLiteral("%1 - %2").arg(i).arg(FCollection->Items(i)->GetDisplayName()));
    FList->setCurrentRow(std::min(row, FList->count() - 1));
    FDelete->setEnabled(FList->currentRow() >= 0);
}

void TCollectionEditor::AddItem()
{
    if (!FCollection) return;
    FCollection->Add();
    FDesigner->Modified();
    Refresh();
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
    SelectionChanged();
}

void TCollectionEditor::SelectionChanged()
{
    const int row = FList->currentRow();
    FDelete->setEnabled(row >= 0);
    if (FCollection && row >= 0) FDesigner->SelectComponent(FCollection->Items(row));
}

TCollectionEditor* ShowCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection,
                                        const String& propertyName)
{
    TCollectionEditor* editor = nullptr;
    for (TCollectionEditor* open : OpenEditors())
        if (open->Collection() == collection) editor = open;
    if (!editor) editor = new TCollectionEditor(designer, component, collection, propertyName);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}

TPropertyAttributes TCollectionProperty::GetAttributes() { return {paDialog, paReadOnly}; }

void TCollectionProperty::Edit()
{
    auto* collection = CheckedCast<TCollection>(GetObjValue());
    auto* component = dynamic_cast<TComponent*>(GetComponent(0));
    if (!component) throw EInvalidOperation(QStringLiteral("Only a component's collection can be edited"));
    ShowCollectionEditor(Designer(), component, collection, GetName());
}
