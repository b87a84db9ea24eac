#pragma once
// The planner's design-time editors: the component editor of the planner, the
// field-name editor of the item source and the background picture editor.

#include "host/design/ComponentEditors.h"
#include "host/design/PropertyEditors.h"

namespace IWWebPlannerDE {

// A double-click on the planner opens the editor of its Items property.
class TIWWebPlannerEditor : public TDefaultEditor {
    ZYRPLAN_DECLARE_CLASS(TIWWebPlannerEditor)

public:
    using TDefaultEditor::TDefaultEditor;

protected:
    void EditProperty(IProperty& Prop, bool& Continue) override;
};

// Offers the field names of the data set behind the item source's data source.
class TPlannerFieldNameProperty : public TStringProperty {
    ZYRPLAN_DECLARE_CLASS(TPlannerFieldNameProperty)

public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
    void GetValues(const TGetStrProc& Proc) override;
};

// Loads the planner's background from an image file; clearing the text empties it.
class TKOBPlanImageProperty : public TClassProperty {
    ZYRPLAN_DECLARE_CLASS(TKOBPlanImageProperty)

public:
    using TClassProperty::TClassProperty;
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void SetValue(const String& Value) override;
};

// The filter text of the background picture dialog.
extern const char* const PictureFilter;

} // namespace IWWebPlannerDE
