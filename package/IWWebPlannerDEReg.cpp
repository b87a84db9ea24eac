/*
 * Registers the planner's editors with the host, each for a property type and owner class or for a
 * component class. Field names get a drop-down list, the background a picture dialog, the colours
 * of the planner's parts a colour editor, and the planner itself a component editor.
 */
#include "package/IWWebPlannerDEReg.h"

#include "colour/IWZYRPLANDsnColor.h"
#include "host/design/EditorRegistry.h"
#include "host/runtime/KOBWebPlanner.h"
#include "planner/IWWebPlannerDE.h"

namespace IWWebPlannerDEReg {

using IWWebPlannerDE::TIWWebPlannerEditor;
using IWWebPlannerDE::TKOBPlanImageProperty;
using IWWebPlannerDE::TPlannerFieldNameProperty;
using IWZYRPLANDsnColor::TIWZYRPLANColorEditor;

void Register()
{
    const TClass itemSource = TKOBDBItemSource::StaticClass();
    for (const char* field :
         {"StartTimeField", "EndTimeField", "KeyField", "NotesField", "SubjectField", "ResourceField"})
        RegisterPropertyEditor(TypeInfoString(), itemSource, QString::fromLatin1(field),
                               PropertyEditorClass<TPlannerFieldNameProperty>());
    // Bound to TKOBCustomWebPlanner, while the component editor below is bound to TKOBWebPlanner.
    RegisterPropertyEditor(TIPicture::StaticClass()->TypeInfo(), TKOBCustomWebPlanner::StaticClass(),
                           QStringLiteral("Background"), PropertyEditorClass<TKOBPlanImageProperty>());
    RegisterComponentEditor(TKOBWebPlanner::StaticClass(), ComponentEditorClass<TIWWebPlannerEditor>());
    // The seven classes share one colour editor, registered by the colour type with an empty
    // property name rather than one name at a time.
    for (TClass part : {TPopupEdit::StaticClass(), TBands::StaticClass(), TPositionProp::StaticClass(),
                        TPlannerSideBar::StaticClass(), TPlannerDisplay::StaticClass(),
                        TPlannerHeader::StaticClass(), TPlannerItem::StaticClass()})
        RegisterPropertyEditor(TypeInfoTIWColor(), part, String(), PropertyEditorClass<TIWZYRPLANColorEditor>());
}

} // namespace IWWebPlannerDEReg
