/*
 * Supplies what happens when a designed component is activated: a plain editor runs its first
 * verb, and the default editor offers the component's properties one after another.
 */
#include "host/design/ComponentEditors.h"

#include "host/design/EditorRegistry.h"

ZYRPLAN_IMPLEMENT_CLASS(TComponentEditor, TObject, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TDefaultEditor, TComponentEditor, nullptr)

TComponentEditor::TComponentEditor(TComponent* component, IDesigner* designer)
    : FComponent(component), FDesigner(designer)
{
}

void TComponentEditor::Edit()
{
    // A subclass that reports verbs must override ExecuteVerb too, because the base version throws
    // for whatever index it is given.
    if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

String TComponentEditor::GetVerb(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void TDefaultEditor::Edit()
{
    bool continueWalk = true;
    for (const TPropInfo* info : Component()->ClassType()->Properties()) {
        // The editor lives for one pass only, so an EditProperty override must not keep the
        // reference.
        const std::unique_ptr<TPropertyEditor> editor = CreatePropertyEditor(Designer(), {Component()}, info);
        if (!editor) continue;
        EditProperty(*editor, continueWalk);
        if (!continueWalk) break;
    }
}

void TDefaultEditor::EditProperty(IProperty&, bool&) {}
