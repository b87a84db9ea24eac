/*
 * Implements what the object inspector and a double-click do with a planner and its item source.
 * The component editor passes on to the Items property, the field-name editor walks from item
 * source to data source to data set for its list, and the picture editor loads or clears the
 * background. The picture editor reaches the picture through HeldPicture and calls Modified only
 * after the change has succeeded.
 */
#include "planner/IWWebPlannerDE.h"

#include "host/runtime/KOBDBItemSource.h"
#include "host/runtime/KOBPicture.h"
#include "host/vcl/Dialogs.h"

#include <memory>

namespace IWWebPlannerDE {

using enum TPropertyAttribute;

ZYRPLAN_IMPLEMENT_CLASS(TIWWebPlannerEditor, TDefaultEditor, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TPlannerFieldNameProperty, TStringProperty, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TKOBPlanImageProperty, TClassProperty, nullptr)

const char* const PictureFilter =
    "All (*.jpg;*.jpeg;*.gif;*.bmp)|*.jpg;*.jpeg;*.gif;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|GIF files (*.gif)|*.gif|Bitmap files (*.bmp)|*.bmp|";

void TIWWebPlannerEditor::EditProperty(IProperty& Prop, bool& Continue)
{
    // The comparison ignores case, so "Items" matches. Clearing Continue tells the caller that the
    // property to open has been found.
    if (CompareText(Prop.GetName(), QStringLiteral("ITEMS")) == 0) {
        Prop.Edit();
        Continue = false;
    }
}

TPropertyAttributes TPlannerFieldNameProperty::GetAttributes() { return {paValueList, paSortList}; }

void TPlannerFieldNameProperty::GetValues(const TGetStrProc& Proc)
{
    // With several components selected, only the first one's data set supplies the names.
    TKOBDBItemSource* source = CheckedCast<TKOBDBItemSource>(GetComponent(0));
    TDataSource* dataSource = source->GetDataSource();
    // An item source not yet connected offers an empty list; it is not an error.
    if (!dataSource) return;
    TDataSet* dataSet = dataSource->DataSet();
    if (!dataSet) return;
    const auto names = std::make_unique<TStringList>();
    dataSet->GetFieldNames(names.get());
    for (int i = 0; i < names->Count(); ++i) Proc(names->Strings(i));
}

namespace {

// The picture the property holds. The planner always holds one; anything else
// is refused with a clear error instead of a crash.
TIPicture* HeldPicture(const TPropertyEditor& editor)
{
    auto* picture = dynamic_cast<TIPicture*>(editor.GetObjValue());
    if (!picture)
        throw EInvalidOperation(
            QStringLiteral("The %1 property holds no picture").arg(editor.GetPropInfo()->Name));
    return picture;
}

} // namespace

void TKOBPlanImageProperty::Edit()
{
    TPropertyEditor::Edit();
    const auto dialog = std::make_unique<TOpenPictureDialog>(nullptr);
    dialog->Filter = QString::fromLatin1(PictureFilter);
    // A cancelled dialog leaves the picture and the modified state alone, and so does a file whose
    // loading raises an error.
    if (dialog->Execute()) {
        const String fileName = dialog->GetFileName();
        HeldPicture(*this)->LoadFromFile(fileName);
        Modified();
    }
}

TPropertyAttributes TKOBPlanImageProperty::GetAttributes() { return {paDialog}; }

String TKOBPlanImageProperty::GetValue()
{
    return HeldPicture(*this)->Empty() ? QStringLiteral("(None)") : QStringLiteral("(TPicture)");
}

void TKOBPlanImageProperty::SetValue(const String& Value)
{
    TPropertyEditor::SetValue(Value);
    // Other text changes no picture, so writing back the "(TPicture)" that GetValue shows is
    // harmless.
    if (Value.isEmpty()) {
        HeldPicture(*this)->Assign(nullptr);
        Modified();
    }
}

} // namespace IWWebPlannerDE
