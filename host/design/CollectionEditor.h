#pragma once
// The collection editor: a window listing the items of a component's
// collection property, with Add and Delete; the selected item goes to the
// Object Inspector through the designer.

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
    QListWidget* List() const { return FList; }
    QPushButton* AddButton() const { return FAdd; }
    QPushButton* DeleteButton() const { return FDelete; }
    // Re-reads the item names, e.g. after the Object Inspector changed a caption.
    void Refresh();

private:
    class Link;
    void AddItem();
    void DeleteItem();
    void SelectionChanged();

    IDesigner* FDesigner;
    TCollection* FCollection;
    Link* FLink;
    QListWidget* FList;
    QPushButton* FAdd;
    QPushButton* FDelete;
};

// Shows the editor of the collection, reusing the window already open for it.
TCollectionEditor* ShowCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection,
                                        const String& propertyName);

// The host's editor of collection properties: "(TPlannerItems)" and a dialog.
class TCollectionProperty : public TClassProperty {
    ZYRPLAN_DECLARE_CLASS(TCollectionProperty)

public:
    using TClassProperty::TClassProperty;
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};
