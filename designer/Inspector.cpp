/*
 * Presents the properties of the selected objects as a tree of rows, each with its editor. Select
 * just stores the objects; Current builds the top rows when first asked and keeps them per
 * selection, so returning to a selection finds its rows and expansion again. Child rows are made
 * when a row is expanded or a path leads through it. Row and editor pointers handed out stay owned
 * by the cache and end with Clear.
 */
#include "designer/Inspector.h"

#include "host/design/EditorRegistry.h"

using enum TPropertyAttribute;

namespace {

// The objects a class-typed row holds, one per selected object, when each is
// a persistent part of its owner (read-only, present, with properties).
std::vector<TPersistent*> PartsOf(TPropertyEditor* editor)
{
    const TPropInfo* prop = editor->GetPropInfo();
    // A getter without a setter marks a part that belongs to its owner; a property that can be set
    // is a link to some other object.
    if (prop->PropType->Kind != TTypeKind::tkClass || !prop->GetObj || prop->SetObj) return {};
    if (!editor->GetAttributes().Contains(paSubProperties)) return {};
    std::vector<TPersistent*> parts;
    for (int i = 0; i < editor->PropCount(); ++i) {
        auto* part = dynamic_cast<TPersistent*>(editor->GetObjValueAt(i));
        // One object without a usable part empties the whole answer, and MakeRows takes an empty
        // answer to mean the row cannot expand.
        if (!part || part->ClassType()->Properties().empty()) return {};
        parts.push_back(part);
    }
    return parts;
}

} // namespace

// The name is read through FEditor because the parameter has been moved from, so FEditor must be
// declared before FPath. A row Color under Header gets the path "Header.Color".
TInspectorRow::TInspectorRow(std::unique_ptr<TPropertyEditor> editor, TInspectorRow* parent)
    : FEditor(std::move(editor)), FParent(parent),
      FPath(parent ? parent->Path() + QLatin1Char('.') + FEditor->GetName() : FEditor->GetName())
{
}

void TInspector::Select(std::vector<TPersistent*> selection) { FSelection = std::move(selection); }

std::vector<std::unique_ptr<TInspectorRow>> TInspector::MakeRows(const std::vector<TPersistent*>& objects,
                                                                 TInspectorRow* parent)
{
    std::vector<std::unique_ptr<TInspectorRow>> rows;
    // The list must not be empty: the first object's class decides which properties are offered.
    for (const TPropInfo* prop : objects.front()->ClassType()->Properties()) {
        // Several objects never take one name.
        if (objects.size() > 1 && SameText(prop->Name, QStringLiteral("Name"))) continue;
        std::unique_ptr<TPropertyEditor> editor = CreatePropertyEditor(FDesigner, objects, prop);
        if (!editor) continue;
        if (objects.size() > 1 && !editor->GetAttributes().Contains(paMultiSelect)) continue;
        auto row = std::make_unique<TInspectorRow>(std::move(editor), parent);
        // Parts are looked up now, but their rows wait for MakeChildren.
        row->FExpandable = !PartsOf(row->Editor()).empty();
        rows.push_back(std::move(row));
    }
    return rows;
}

void TInspector::MakeChildren(TInspectorRow* row)
{
    // Rebuilding would free rows that callers may still point to. Callers check Expandable first,
    // since MakeRows needs at least one part.
    if (row->FChildrenMade) return;
    row->FChildren = MakeRows(PartsOf(row->Editor()), row);
    row->FChildrenMade = true;
}

TInspector::RowSet& TInspector::Current()
{
    // try_emplace leaves an existing entry as it is, so rows are built for a new selection alone.
    auto [it, created] = FCache.try_emplace(FSelection);
    if (created) it->second.Top = MakeRows(FSelection, nullptr);
    return it->second;
}

std::vector<TPropertyEditor*> TInspector::Rows()
{
    std::vector<TPropertyEditor*> editors;
    if (FSelection.empty()) return editors;
    for (const auto& row : Current().Top) editors.push_back(row->Editor());
    return editors;
}

const std::vector<TInspectorRow*>& TInspector::VisibleRows()
{
    static const std::vector<TInspectorRow*> none;
    if (FSelection.empty()) return none;
    RowSet& set = Current();
    if (set.VisibleStale) {
        set.Visible.clear();
        // Takes itself as a parameter to recurse: each row goes before its children, and a closed
        // row hides its subtree without losing the expansion inside it.
        const auto add = [&set](const auto& self, const std::vector<std::unique_ptr<TInspectorRow>>& rows) -> void {
            for (const auto& row : rows) {
                set.Visible.push_back(row.get());
                if (row->Expanded()) self(self, row->Children());
            }
        };
        add(add, set.Top);
        set.VisibleStale = false;
    }
    return set.Visible;
}

void TInspector::SetExpanded(TInspectorRow* row, bool expanded)
{
    if (!row->Expandable() || row->Expanded() == expanded) return;
    if (expanded) MakeChildren(row);
    row->FExpanded = expanded;
    // Marks the current selection's list, so the row has to belong to that selection.
    Current().VisibleStale = true;
}

// Walks one level per name, ignoring case, and raises EInvalidOperation when a name is missing or
// a row on the way has no parts. It makes children without expanding them, so the visible rows
// stay the same.
TInspectorRow* TInspector::FindRow(const String& path)
{
    const QStringList names = path.split(QLatin1Char('.'));
    if (FSelection.empty()) throw EInvalidOperation(QStringLiteral("No property %1 in the selection").arg(path));
    const std::vector<std::unique_ptr<TInspectorRow>>* level = &Current().Top;
    TInspectorRow* found = nullptr;
    for (const String& name : names) {
        if (found) {
            if (!found->Expandable()) { found = nullptr; break; }
            MakeChildren(found);
            level = &found->FChildren;
        }
        TInspectorRow* next = nullptr;
        for (const auto& row : *level)
            if (SameText(row->Editor()->GetName(), name)) next = row.get();
        found = next;
        if (!found) break;
    }
    if (!found) throw EInvalidOperation(QStringLiteral("No property %1 in the selection").arg(path));
    return found;
}

String TInspector::ValueText(TPropertyEditor* editor) { return editor->GetVisualValue(); }

void TInspector::Clear()
{
    // The cache is keyed by object pointers, so entries must not outlive their objects.
    FCache.clear();
    FSelection.clear();
}

String AttributeNames(TPropertyAttributes attributes)
{
    // The position is the bit number, so the order must match TPropertyAttribute: bits 0 and 3
    // give "paValueList paMultiSelect".
    static const char* const names[] = {"paValueList", "paSubProperties", "paDialog", "paMultiSelect",
                                        "paAutoUpdate", "paSortList",     "paReadOnly", "paRevertable"};
    QStringList set;
    for (unsigned bit = 0; bit < std::size(names); ++bit)
        if (attributes.Bits() & (1u << bit)) set << QString::fromLatin1(names[bit]);
    return set.join(QLatin1Char(' '));
}
