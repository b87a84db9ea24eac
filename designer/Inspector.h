#pragma once
// What the Object Inspector shows for a selection: one property editor per
// published property, created through the editor registry. Editors are kept
// per selection, so going back to a selection reuses its editors.

#include "host/design/PropertyEditors.h"

#include <map>
#include <memory>
#include <vector>

class TInspector {
public:
    explicit TInspector(IDesigner* designer) : FDesigner(designer) {}

    // Several objects are edited together when they are of one class;
    // raises EInvalidOperation otherwise.
    void Select(std::vector<TPersistent*> selection);
    const std::vector<TPersistent*>& Selection() const { return FSelection; }
    // The editors of the selection's properties, in the class's order.
    const std::vector<TPropertyEditor*>& Rows();
    // The row of the property, or EInvalidOperation naming it.
    TPropertyEditor* Row(const String& name);
    // The text shown for a row: empty while the selected values differ.
    static String ValueText(TPropertyEditor* editor);
    // Forgets every editor (the form or the package is about to change).
    void Clear();

private:
    struct RowSet {
        std::vector<std::unique_ptr<TPropertyEditor>> Owned;
        std::vector<TPropertyEditor*> View;
    };
    IDesigner* FDesigner;
    std::vector<TPersistent*> FSelection;
    std::map<std::vector<TPersistent*>, RowSet> FCache;
};

// The attribute names an editor reports, e.g. "paValueList paSortList".
String AttributeNames(TPropertyAttributes attributes);
