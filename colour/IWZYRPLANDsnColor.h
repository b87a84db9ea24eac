#pragma once
// The colour property editor of the planner's web colour properties.

#include "host/design/PackageInfo.h"
#include "host/design/PropertyEditors.h"
#include "host/rtl/Classes.h"

namespace IWZYRPLANDsnColor {

// The colour dialog's custom colours, shared by every dialog while the package
// is loaded: created empty by the unit's initialisation, freed by its
// finalisation. Exported like every variable of a unit's interface.
extern ZYRPLAN_PACKAGE_EXPORT TStringList* SharedCustomColors;

// Counted: only the first initialisation creates the list and only the
// finalisation that balances it frees it.
void Initialization();
void Finalization();

class TIWZYRPLANColorEditor : public TColorProperty {
    ZYRPLAN_DECLARE_CLASS(TIWZYRPLANColorEditor)

public:
    using TColorProperty::TColorProperty;

    // Runs the colour dialog on the current value and the shared custom
    // colours; OK writes the chosen identifier through SetValue.
    void Edit() override;
    String GetValue() override;
    // Host colour names first, then the web colour names.
    void GetValues(const TGetStrProc& proc) override;
    // A web colour name takes the web value; anything else goes to the host's
    // colour editor, which takes host names and integer literals.
    void SetValue(const String& value) override;

    void ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) override;
    void PropDrawName(TCanvas* canvas, const TRect& rect, bool selected) override;
    // The value cell always draws as a selected row.
    void PropDrawValue(TCanvas* canvas, const TRect& rect, bool selected) override;

private:
    // Black for a light colour (any byte above 192); otherwise white on a
    // selected row and the colour itself (no visible border) elsewhere.
    static TColor SwatchBorderColor(TColor rgb, bool selected);
};

} // namespace IWZYRPLANDsnColor
