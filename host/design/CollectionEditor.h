#pragma once
// The collection editor: a window over the designer's, listing the items of
// a component's collection property, with Add, Delete, Move Up and Move Down
// (and the Insert and Delete keys); the selected item goes to the Object
// Inspector through the designer.

#include "host/design/PropertyEditors.h"
#include "host/vcl/Collections.h"

#include <QWidget>

class QListWidget;
class QPushButton;

class TCollectionEditor : public QWidget {
public:
    TCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection, const String& propertyName);
    ~TCollectionEditor() override;

    TCollection* Collection() const { return FCollection; }
    // The component whose property the collection is, and the property's name.
    TComponent* Component() const { return FComponent; }
    const String& PropertyName() const { return FPropertyName; }
    QListWidget* List() const { return FList; }
    QPushButton* AddButton() const { return FAdd; }
    QPushButton* DeleteButton() const { return FDelete; }
    QPushButton* MoveUpButton() const { return FMoveUp; }
    QPushButton* MoveDownButton() const { return FMoveDown; }
    // Re-reads the item names, e.g. after the Object Inspector changed a caption.
    void Refresh();
    // Lets go of the collection without closing (the form is about to be
    // read again), then shows the same property of the form read again, in
    // place: the window stays, and so does the keyboard focus.
    void Detach();
    void Retarget(TComponent* component, TCollection* collection);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Link;
    void AddItem();
    void DeleteItem();
    void MoveItem(int by);
    void SelectionChanged();
    void UpdateButtons();

    IDesigner* FDesigner;
    TCollection* FCollection;
    TComponent* FComponent;
    String FPropertyName;
    Link* FLink;
    QListWidget* FList;
    QPushButton* FAdd;
    QPushButton* FDelete;
    QPushButton* FMoveUp;
    QPushButton* FMoveDown;
    bool FPlaced = false;
};

// Shows the editor of the collection, reusing the window already open for it.
TCollectionEditor* ShowCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection,
                                        const String& propertyName);

// Re-reads every open collection editor: the form has changed.
void RefreshCollectionEditors();
// The collection editors that are open, in the order they opened.
std::vector<TCollectionEditor*> OpenCollectionEditors();

// The host's editor of collection properties: "(TPlannerItems)" and a dialog.
class TCollectionProperty : public TClassProperty {
    ZYRPLAN_DECLARE_CLASS(TCollectionProperty)

public:
    using TClassProperty::TClassProperty;
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};
