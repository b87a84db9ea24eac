#include "designer/Inspector.h"

#include "host/design/EditorRegistry.h"

void TInspector::Select(std::vector<TPersistent*> selection)
{
    for (TPersistent* p : selection)
        if (p->ClassType() != selection.front()->ClassType())
            throw EInvalidOperation(QStringLiteral("Only objects of one class can be edited together"));
    FSelection = std::move(selection);
}

const std::vector<TPropertyEditor*>& TInspector::Rows()
{
    static const std::vector<TPropertyEditor*> none;
    if (FSelection.empty()) return none;
    auto [it, created] = FCache.try_emplace(FSelection);
    if (created) {
        for (const TPropInfo* prop : FSelection.front()->ClassType()->Properties()) {
            std::unique_ptr<TPropertyEditor> editor = CreatePropertyEditor(FDesigner, FSelection, prop);
            if (!editor) continue;
            it->second.View.push_back(editor.get());
            it->second.Owned.push_back(std::move(editor));
        }
    }
    return it->second.View;
}

TPropertyEditor* TInspector::Row(const String& name)
{
    for (TPropertyEditor* editor : Rows())
        if (SameText(editor->GetName(), name)) return editor;
    throw EInvalidOperation(QStringLiteral("No property %1 in the selection").arg(name));
}

String TInspector::ValueText(TPropertyEditor* editor) { return editor->AllEqual() ? editor->GetValue() : String(); }

void TInspector::Clear()
{
    FCache.clear();
    FSelection.clear();
}

String AttributeNames(TPropertyAttributes attributes)
{
    static const char* const names[] = {"paValueList", "paSubProperties", "paDialog", "paMultiSelect",
                                        "paAutoUpdate", "paSortList",     "paReadOnly", "paRevertable"};
    QStringList set;
    for (unsigned bit = 0; bit < std::size(names); ++bit)
        if (attributes.Bits() & (1u << bit)) set << QString::fromLatin1(names[bit]);
    return set.join(QLatin1Char(' '));
}
