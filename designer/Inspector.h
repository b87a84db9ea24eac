#pragma once
// What the Object Inspector shows for a selection, without any widget: a tree
// of rows, one property editor each, created through the editor registry. A
// row whose property holds a persistent part (a planner's Header) expands
// into that part's properties; its children are made when first expanded.
// Rows are kept per selection, so going back to a selection reuses them.

#include "host/design/PropertyEditors.h"

#include <map>
#include <memory>
#include <vector>

class TInspectorRow {
public:
    TInspectorRow(std::unique_ptr<TPropertyEditor> editor, TInspectorRow* parent);

    TPropertyEditor* Editor() const { return FEditor.get(); }
    TInspectorRow* Parent() const { return FParent; }
    int Depth() const { return FParent ? FParent->Depth() + 1 : 0; }
    // "Header.Color": the property names from the top row down.
    const String& Path() const { return FPath; }
    bool Expandable() const { return FExpandable; }
    bool Expanded() const { return FExpanded; }
    // Empty until the row has been expanded once.
    const std::vector<std::unique_ptr<TInspectorRow>>& Children() const { return FChildren; }

private:
    friend class TInspector;
    std::unique_ptr<TPropertyEditor> FEditor;
    TInspectorRow* FParent;
    String FPath;
    bool FExpandable = false;
    bool FExpanded = false;
    bool FChildrenMade = false;
    std::vector<std::unique_ptr<TInspectorRow>> FChildren;
};

class TInspector {
public:
    explicit TInspector(IDesigner* designer) : FDesigner(designer) {}

    // Several objects, of one class or not, are edited together through the
    // properties they have in common.
    void Select(std::vector<TPersistent*> selection);
    const std::vector<TPersistent*>& Selection() const { return FSelection; }
    // The editors of the selection's own properties, in the class's order.
    std::vector<TPropertyEditor*> Rows();
    // The rows a person sees: the top rows and the children of expanded ones.
    const std::vector<TInspectorRow*>& VisibleRows();
    void SetExpanded(TInspectorRow* row, bool expanded);
    // The row of a property, "Color" or "Header.Color" (expanding nothing),
    // or EInvalidOperation naming it.
    TInspectorRow* FindRow(const String& path);
    TPropertyEditor* Row(const String& path) { return FindRow(path)->Editor(); }
    // The text shown for a row: empty while the selected values differ.
    static String ValueText(TPropertyEditor* editor);
    // Forgets every row (the form or the package is about to change).
    void Clear();

private:
    struct RowSet {
        std::vector<std::unique_ptr<TInspectorRow>> Top;
        std::vector<TInspectorRow*> Visible;
        bool VisibleStale = true;
    };
    RowSet& Current();
    // One row per property of the objects that has an editor; with several
    // objects only the properties whose editors edit several at once.
    std::vector<std::unique_ptr<TInspectorRow>> MakeRows(const std::vector<TPersistent*>& objects,
                                                         TInspectorRow* parent);
    void MakeChildren(TInspectorRow* row);

    IDesigner* FDesigner;
    std::vector<TPersistent*> FSelection;
    std::map<std::vector<TPersistent*>, RowSet> FCache;
};

// The attribute names an editor reports, e.g. "paValueList paSortList".
String AttributeNames(TPropertyAttributes attributes);
