#pragma once
// Component editors: what a double-click on a component in the designer runs.

#include "host/design/DesignIntf.h"
#include "host/vcl/Components.h"

class TComponentEditor : public TObject {
    ZYRPLAN_DECLARE_CLASS(TComponentEditor)

public:
    TComponentEditor(TComponent* component, IDesigner* designer);

    virtual void Edit();
    virtual void ExecuteVerb(int index);
    virtual String GetVerb(int index);
    virtual int GetVerbCount() { return 0; }
    virtual void Copy() {}

    TComponent* Component() const { return FComponent; }
    IDesigner* Designer() const { return FDesigner; }

private:
    TComponent* FComponent;
    IDesigner* FDesigner;
};

// The default component editor: a double-click walks the component's
// properties, handing each to EditProperty until one clears the flag.
class TDefaultEditor : public TComponentEditor {
    ZYRPLAN_DECLARE_CLASS(TDefaultEditor)

public:
    using TComponentEditor::TComponentEditor;
    void Edit() override;

protected:
    // This host has no event properties to jump to, so the default edits nothing.
    virtual void EditProperty(IProperty& prop, bool& continueWalk);
};
