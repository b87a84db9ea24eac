#include "host/design/ComponentEditors.h"

ZYRPLAN_IMPLEMENT_CLASS(TComponentEditor, TObject, nullptr)

TComponentEditor::TComponentEditor(TComponent* component, IDesigner* designer)
    : FComponent(component), FDesigner(designer)
{
}

void TComponentEditor::Edit()
{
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
