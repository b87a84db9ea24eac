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
